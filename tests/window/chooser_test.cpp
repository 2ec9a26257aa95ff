// The layout chooser and the Layout menu's list in the real window.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <QLabel>
#include <QTextDocument>

#include "base/file_io.h"
#include "engine/winnable_rate.h"
#include "layouts/layout_file.h"
#include "persist/winnable_cache.h"
#include "window_fixture.h"

namespace tavoru::testing {
namespace {

class ChooserWindowTest : public WindowTest {
 protected:
  std::string Favourites() {
    std::string s;
    // The file is read whole, up to 1 MiB. Its lines end in CRLF, as the expected strings show.
    ReadFileWhole((dir / "Favelay.ini").string(), 1 << 20, s);
    return s;
  }
  // The list is sorted so that it compares equal to a sorted expected list whatever order the menu
  // uses.
  QStringList VisibleLayouts() {
    QStringList shown;
    for (QAction* a : window->findChildren<QAction*>())
      if (a->objectName().startsWith("LayoutItem") && a->isVisible()) shown << a->text();
    shown.sort();
    return shown;
  }
  // Selects `name` in the chooser's list of all layouts.
  static void Select(QWidget* dialog, const QString& name) {
    // An ASSERT in this void helper returns only from Select, not from the test, so the caller
    // goes on after a failure.
    auto* list = dialog->findChild<QListWidget*>("LayoutList");
    ASSERT_NE(list, nullptr);
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    // The item has to match exactly once, so a name listed twice fails here.
    list->setCurrentItem(found.front());
  }
};

TEST_F(ChooserWindowTest, ViewFavouritesOnlyAndViewAllAreOneRadioPair) {
  settings.push_back("ShowFave=1");
  Start();
  // Starting with favourites shown writes the default favourites file, six names in this order.
  EXPECT_EQ(Favourites(), "Arena\r\nBig Hole\r\nBizarre\r\nN for Sorela\r\nPyramid\r\nTraditional\r\n");
  ASSERT_GE(core().boardNumber, 1);
  // Layout numbers run from 1 to layoutCount(), and layoutNames is indexed by them.
  ASSERT_LE(core().boardNumber, core().layoutCount());
  const QString current = QString::fromStdString(core().layoutNames[core().boardNumber]);
  QStringList expected = {"Arena", "Big Hole", "Bizarre", "N for Sorela", "Pyramid", "Traditional"};
  // The layout in play is listed even when it is not a favourite.
  if (!expected.contains(current)) expected << current;
  expected.sort();
  EXPECT_EQ(VisibleLayouts(), expected);

  // The two view actions work as a radio pair, so choosing one unchecks the other and clears or
  // sets the option.
  Trigger("ViewAllLayouts");
  EXPECT_FALSE(core().options[Opt::ShowFave]);
  EXPECT_TRUE(window->action("ViewAllLayouts")->isChecked());
  EXPECT_FALSE(window->action("ShowFave")->isChecked());
  EXPECT_EQ(VisibleLayouts().size(), core().layoutCount());

  Trigger("ShowFave");
  EXPECT_TRUE(core().options[Opt::ShowFave]);
  EXPECT_FALSE(window->action("ViewAllLayouts")->isChecked());
  EXPECT_EQ(VisibleLayouts(), expected);
}

TEST_F(ChooserWindowTest, CancelStillSavesAndPlayStartsTheChosenLayout) {
  Start();
  // With the favourites file deleted, only the chooser can write it back, and it must do so even
  // when cancelled.
  fs::remove(dir / "Favelay.ini");
  Trigger("SelectLayout1");  // closed by the fixture: Cancel
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs.back().title, "Choose a new layout...");
  EXPECT_EQ(Favourites(), "Arena\r\nBig Hole\r\nBizarre\r\nN for Sorela\r\nPyramid\r\nTraditional\r\n");

  // This hook runs for every modal dialog, and the name check lets other dialogs pass through.
  onModal = [](QWidget* w) {
    if (w->objectName() != "ChooseLayout") return;
    Select(w, "Pyramid");
    w->findChild<QPushButton*>("BitBtn1")->click();
  };
  Trigger("SelectLayout1");
  EXPECT_EQ(core().layoutNames[core().boardNumber], "Pyramid");
  EXPECT_EQ(core().mode, Mode::Solitaire);
  // Menu items are numbered from 0 while boardNumber starts at 1, hence the -1.
  EXPECT_TRUE(window->findChild<QAction*>("LayoutItem" + QString::number(core().boardNumber - 1))->isChecked());

  // Enter in the list plays the selected layout.
  onModal = [](QWidget* w) {
    if (w->objectName() != "ChooseLayout") return;
    Select(w, "Owl");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->findChild<QListWidget*>("LayoutList"), &enter);
  };
  Trigger("SelectLayout1");
  EXPECT_EQ(core().layoutNames[core().boardNumber], "Owl");
}

TEST_F(ChooserWindowTest, DamagedLayoutsAreShownButNotOfferedToPlay) {
  Start();
  // The explicit length keeps the embedded NUL bytes, so the file is read as a damaged layout.
  PutFile("Layouts/Pyramid.lay", std::string("\0\x01garbage\xff", 11));
  // At 2 MiB this is over the 1 MiB read bound. The file must stay untouched, and the status has
  // to name it.
  PutFile("Favelay.ini", std::string(2 << 20, 'x'));  // too big to be ours
  // Arena stays in the list but its file is gone.
  fs::remove(dir / "Layouts" / "Arena.lay");
  const int before = core().boardNumber;
  bool offered = true;
  onModal = [&](QWidget* w) {
    if (w->objectName() != "ChooseLayout") return;
    auto* play = w->findChild<QPushButton*>("BitBtn1");
    Select(w, "Pyramid");
    offered = play->isEnabled();
    Select(w, "Arena");
    // offered becomes true if Play was enabled for either broken layout.
    offered = offered || play->isEnabled();
    play->click();
  };
  Trigger("SelectLayout1");
  EXPECT_FALSE(offered);
  // The click on Play must not change the board.
  EXPECT_EQ(core().boardNumber, before);
  EXPECT_EQ(fs::file_size(dir / "Favelay.ini"), size_t{2} << 20);
  EXPECT_NE(core().lastStatus().find("Favelay.ini"), std::string::npos) << core().lastStatus();
}

TEST_F(ChooserWindowTest, ALayoutSavedUnderANewNameGetsItsMenuItemChecked) {
  settings.push_back("ShowFave=1");
  Start();
  const int count = core().layoutCount();
  // A new file path and name turn the save into a new layout with its own menu item.
  core().layoutFile = (dir / "Layouts" / "Mine.lay").string();
  core().layoutName = "Mine";
  core().SaveLayout();
  ASSERT_EQ(core().layoutCount(), count + 1);
  // The new item's index is the old count, since items are numbered from 0.
  QAction* item = window->findChild<QAction*>("LayoutItem" + QString::number(count));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Mine");
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(item->isVisible());  // the layout in play, though no favourite
  // Saving under the same name keeps one item, so index count + 1 must not exist.
  core().SaveLayout();  // the same name again: no second item
  EXPECT_EQ(window->findChild<QAction*>("LayoutItem" + QString::number(count + 1)), nullptr);
}

TEST_F(ChooserWindowTest, ShowsTheWinnableRateCachedOrCountedInTheBackground) {
  // A small layout of the player's own: two rows and four tiles across them.
  LayoutMap tiny;
  // The odd x values 1, 3, ..., 15 give eight positions on each of rows 1 and 3.
  for (int x = 1; x <= 15; x += 2) {
    tiny.set(x, 1, 1, 1);
    tiny.set(x, 3, 1, 1);
  }
  // The x values 3, 7, 11 and 15 add four more positions on row 2.
  for (int x = 3; x <= 15; x += 4) tiny.set(x, 2, 2, 1);
  PutFile("Layouts/Tiny.lay", LayText(tiny, "Tiny"));
  const LayoutRead pyramid = ReadLayFile((dir / "Layouts" / "Pyramid.lay").string());
  ASSERT_TRUE(pyramid.ok());
  char line[128];
  // A cache line holds the layout's content hash as 16 hex digits, then games, won, lost and
  // undecided (1000, 970, 28, 2, as the tooltip below confirms), then the file name.
  std::snprintf(line, sizeof line, "%016llx 1000 970 28 2 Pyramid.lay\n",
                static_cast<unsigned long long>(LayoutContentHash(pyramid.map)));
  PutFile("Winnable.txt", std::string(kWinnableCacheHeader) + "\n" + line);
  Start();
  WinnableCounts expected;
  // The expected figures for Tiny come from the same counting routine, so the label can be checked
  // exactly.
  ASSERT_TRUE(CountWinnable(tiny, 1, kRateDeals, 2, nullptr, nullptr, expected));

  QString cached, cachedTip, counting, counted, damaged = "?", afterReopen;
  bool countingShown = false;
  onModal = [&](QWidget* w) {
    if (w->objectName() != "ChooseLayout") return;
    auto* label = w->findChild<QLabel*>("WinnableLabel");
    auto* bar = w->findChild<QWidget*>("WinnableProgress");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(bar, nullptr);
    Select(w, "Pyramid");
    cached = label->text();
    cachedTip = label->toolTip();
    Select(w, "Tiny");
    counting = label->text();
    // While the count runs, the label reads "counting..." and the progress bar is visible.
    countingShown = bar->isVisible();
    // Away and back while it counts: the new count is the one that ends.
    Select(w, "Pyramid");
    Select(w, "Tiny");
    // This waits until the label shows a percentage, which means the count has finished.
    Until([&] { return label->text().contains('%'); }, 60000);
    counted = label->text();
    EXPECT_FALSE(bar->isVisible());
    // Owl is damaged while the dialog is open, so selecting it must blank the label.
    PutFile("Layouts/Owl.lay", std::string("\0\x01garbage\xff", 11));
    Select(w, "Owl");
    damaged = label->text();
    Select(w, "Bizarre");  // counting starts, then the dialog closes
    w->findChild<QPushButton*>("BitBtn2")->click();
  };
  Trigger("SelectLayout1");
  // 97 % of 1,000 deals is good to about one percent either way: a little more.
  EXPECT_EQ(cached, "Winnable: 97 % \u00B12 of 1,000 deals");
  EXPECT_EQ(cachedTip, Qt::convertFromPlainText("Games 1 to 1,000 of this layout, each solved exactly: 970 won, 28 "
                                                "lost, 2 undecided (counted as not won)."));
  EXPECT_EQ(counting, "Winnable: counting...");
  EXPECT_TRUE(countingShown);
  const double half = expected.Interval95().halfWidth();
  // The ± part appears only when the half-width is over 1, and it is rounded up. Otherwise the
  // plain text is shown.
  EXPECT_EQ(counted, half > 1 ? QString("Winnable: %1 % \u00B1%2 of 1,000 deals").arg(expected.Percent()).arg(std::ceil(half))
                              : QString("Winnable: %1 % of 1,000 deals").arg(expected.Percent()));
  EXPECT_EQ(damaged, "");
  // The count is kept: the next chooser shows it at once, in french too.
  std::string cache;
  ReadFileWhole((dir / "Winnable.txt").string(), 1 << 20, cache);
  EXPECT_NE(cache.find(" Tiny.lay\n"), std::string::npos) << cache;
  EXPECT_NE(cache.find(" Pyramid.lay\n"), std::string::npos) << cache;
  EXPECT_EQ(cache.find(" Bizarre.lay\n"), std::string::npos) << cache;

  // New translations for both label texts make the reopened chooser show Tiny's cached count in
  // French.
  window->core().messages.set("Winnable: %1 % of 1,000 deals", "Gagnable\u00a0: %1\u00a0% de 1\u00a0000 parties");
  window->core().messages.set("Winnable: %1 % \u00B1%2 of 1,000 deals",
                              "Gagnable\u00a0: %1\u00a0% \u00B1%2 de 1\u00a0000 parties");
  onModal = [&](QWidget* w) {
    if (w->objectName() != "ChooseLayout") return;
    Select(w, "Tiny");
    afterReopen = w->findChild<QLabel*>("WinnableLabel")->text();
  };
  Trigger("SelectLayout1");
  EXPECT_EQ(afterReopen, half > 1 ? QString("Gagnable\u00a0: %1\u00a0% \u00B1%2 de 1\u00a0000 parties")
                                        .arg(expected.Percent())
                                        .arg(std::ceil(half))
                                  : QString("Gagnable\u00a0: %1\u00a0% de 1\u00a0000 parties").arg(expected.Percent()));
}

}  // namespace
}  // namespace tavoru::testing
