// The layout chooser and the Layout menu's list in the real window.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "persist/file_io.h"
#include "window_fixture.h"

namespace tavoru::testing {
namespace {

class ChooserWindowTest : public WindowTest {
 protected:
  std::string Favourites() {
    std::string s;
    ReadFileWhole((dir / "Favelay.ini").string(), 1 << 20, s);
    return s;
  }
  QStringList VisibleLayouts() {
    QStringList shown;
    for (QAction* a : window->findChildren<QAction*>())
      if (a->objectName().startsWith("LayoutItem") && a->isVisible()) shown << a->text();
    shown.sort();
    return shown;
  }
  // Selects `name` in the chooser's list of all layouts.
  static void Select(QWidget* dialog, const QString& name) {
    auto* list = dialog->findChild<QListWidget*>("LayoutList");
    ASSERT_NE(list, nullptr);
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found.front());
  }
};

TEST_F(ChooserWindowTest, ViewFavouritesOnlyAndViewAllAreOneRadioPair) {
  settings.push_back("ShowFave=1");
  Start();
  EXPECT_EQ(Favourites(), "Arena\r\nBig Hole\r\nBizarre\r\nN for Sorela\r\nPyramid\r\nTraditional\r\n");
  ASSERT_GE(core().boardNumber, 1);
  ASSERT_LE(core().boardNumber, core().layoutCount());
  const QString current = QString::fromStdString(core().layoutNames[core().boardNumber]);
  QStringList expected = {"Arena", "Big Hole", "Bizarre", "N for Sorela", "Pyramid", "Traditional"};
  if (!expected.contains(current)) expected << current;
  expected.sort();
  EXPECT_EQ(VisibleLayouts(), expected);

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
  fs::remove(dir / "Favelay.ini");
  Trigger("SelectLayout1");  // closed by the fixture: Cancel
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs.back().title, "Choose a new layout...");
  EXPECT_EQ(Favourites(), "Arena\r\nBig Hole\r\nBizarre\r\nN for Sorela\r\nPyramid\r\nTraditional\r\n");

  onModal = [](QWidget* w) {
    if (w->objectName() != "ChooseLayout") return;
    Select(w, "Pyramid");
    w->findChild<QPushButton*>("BitBtn1")->click();
  };
  Trigger("SelectLayout1");
  EXPECT_EQ(core().layoutNames[core().boardNumber], "Pyramid");
  EXPECT_EQ(core().mode, Mode::Solitaire);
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
  PutFile("Layouts/Pyramid.lay", std::string("\0\x01garbage\xff", 11));
  PutFile("Favelay.ini", std::string(2 << 20, 'x'));  // too big to be ours
  fs::remove(dir / "Layouts" / "Arena.lay");
  const int before = core().boardNumber;
  bool offered = true;
  onModal = [&](QWidget* w) {
    if (w->objectName() != "ChooseLayout") return;
    auto* play = w->findChild<QPushButton*>("BitBtn1");
    Select(w, "Pyramid");
    offered = play->isEnabled();
    Select(w, "Arena");
    offered = offered || play->isEnabled();
    play->click();
  };
  Trigger("SelectLayout1");
  EXPECT_FALSE(offered);
  EXPECT_EQ(core().boardNumber, before);
  EXPECT_EQ(fs::file_size(dir / "Favelay.ini"), size_t{2} << 20);
  EXPECT_NE(core().lastStatus().find("Favelay.ini"), std::string::npos) << core().lastStatus();
}

TEST_F(ChooserWindowTest, ALayoutSavedUnderANewNameGetsItsMenuItemChecked) {
  settings.push_back("ShowFave=1");
  Start();
  const int count = core().layoutCount();
  core().layoutFile = (dir / "Layouts" / "Mine.lay").string();
  core().layoutName = "Mine";
  core().SaveLayout();
  ASSERT_EQ(core().layoutCount(), count + 1);
  QAction* item = window->findChild<QAction*>("LayoutItem" + QString::number(count));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Mine");
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(item->isVisible());  // the layout in play, though no favourite
  core().SaveLayout();  // the same name again: no second item
  EXPECT_EQ(window->findChild<QAction*>("LayoutItem" + QString::number(count + 1)), nullptr);
}

}  // namespace
}  // namespace tavoru::testing
