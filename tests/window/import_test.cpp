// "Layout > Import Layouts..." in the real window: other games' layouts are
// listed with their counts and refusals, and the ticked ones join the
// Layout menu, the list and the hall of fame at once, ready to play.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <set>

#include "app/import_dialog.h"
#include "window_fixture.h"

namespace tavoru::testing {
namespace {

class ImportWindowTest : public WindowTest {
 protected:
  // Writes three files into the test's own "foreign" folder: a text layout whose name, "Little
  // Steps", comes from the desktop file beside it, and one map file holding two layouts, "Pyramid"
  // and "Odd". The test expects the first to count 6 tiles and "Odd" to be refused for its odd
  // count.
  void WriteForeign() {
    PutFile("foreign/steps.layout",
            "kmahjongg-layout-v1.1\n# a test layout\nw8\nh4\nd2\n"
            "12121212\n43434343\n.12.....\n.43.....\n........\n..12....\n..43....\n........\n");
    PutFile("foreign/steps.desktop", "[KMahjonggLayoutInfo]\nName=Little Steps\n");
    PutFile("foreign/set.map",
            "<mahjongg>\n"
            " <map name=\"Pyramid\"><block left=\"0\" right=\"1\" top=\"0\" bottom=\"1\"/>"
            "<column x=\"4\" top=\"0\" bottom=\"1\"/></map>\n"
            " <map name=\"Odd\"><row y=\"0\" left=\"0\" right=\"2\"/></map>\n"
            "</mahjongg>\n");
  }
  // Looks in column 0 for an exact match and gives a row only when there is exactly one, so both a
  // missing name and a duplicate name come back as null.
  static QTreeWidgetItem* Row(QTreeWidget* list, const QString& name) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    return found.size() == 1 ? found.front() : nullptr;
  }
};

TEST_F(ImportWindowTest, TickedLayoutsJoinTheMenuAndPlay) {
  Start();
  WriteForeign();
  ASSERT_NE(window->action("ImportLayouts1"), nullptr);
  EXPECT_EQ(window->action("ImportLayouts1")->text(), "Import Layouts...");
  const int before = core().layoutCount();
  bool seen = false;
  QString pyramidRemark, oddRemark;
  // Each flag starts opposite to what the test expects, so if the handler stops early these
  // expectations fail instead of passing on their defaults.
  bool oddTickable = true, pyramidTicked = true, stepsTicked = false;
  // The dialog is modal, so all looking and clicking happens in this handler while it is open. An
  // ASSERT here leaves only the handler, so the results are copied out and checked after Trigger
  // returns.
  onModal = [&](QWidget* w) {
    auto* dialog = dynamic_cast<ImportDialog*>(w);
    if (!dialog) return;
    seen = true;
    // Adds the test folder to the places the dialog searches.
    dialog->addPlaces({(dir / "foreign").string()});
    auto* list = w->findChild<QTreeWidget*>("FoundLayouts");
    ASSERT_NE(list, nullptr);
    QTreeWidgetItem* steps = Row(list, "Little Steps");
    QTreeWidgetItem* pyramid = Row(list, "Pyramid");
    QTreeWidgetItem* odd = Row(list, "Odd");
    ASSERT_TRUE(steps && pyramid && odd);
    // Column 1 holds the tile count and column 3 holds the remark.
    EXPECT_EQ(steps->text(1), "6");
    stepsTicked = steps->checkState(0) == Qt::Checked;
    // "Pyramid" is taken by a layout of ours: not ticked, and said why.
    pyramidTicked = pyramid->checkState(0) == Qt::Checked;
    pyramidRemark = pyramid->text(3);
    oddTickable = odd->flags() & Qt::ItemIsUserCheckable;
    oddRemark = odd->text(3);
    // Selecting a row must give the Preview label a picture.
    list->setCurrentItem(steps);
    EXPECT_FALSE(w->findChild<QLabel*>("Preview")->pixmap().isNull());
    // The clashing layout is ticked by hand, so it is imported under a numbered name.
    pyramid->setCheckState(0, Qt::Checked);
    // Whatever this computer has installed stays where it is.
    const QString ours = QString::fromStdString((dir / "foreign").string());
    // Rows whose tooltip path lies outside the test folder are unticked, so only the two test
    // layouts are imported and the count can be exactly before + 2.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (!list->topLevelItem(i)->toolTip(0).startsWith(ours) && (list->topLevelItem(i)->flags() & Qt::ItemIsUserCheckable))
        list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    w->findChild<QPushButton*>("Import")->click();
  };
  Trigger("ImportLayouts1");
  ASSERT_TRUE(seen);
  EXPECT_TRUE(stepsTicked);
  EXPECT_FALSE(pyramidTicked);
  EXPECT_EQ(pyramidRemark, "A layout of this name exists: this one would get a number.");
  EXPECT_FALSE(oddTickable);
  EXPECT_EQ(oddRemark, "It has an odd number of tiles.");

  ASSERT_EQ(core().layoutCount(), before + 2);
  // The new names are read from index before + 1 to the end. A set compares them because the order
  // of the two is not fixed.
  const std::vector<std::string> added(core().layoutNames.begin() + before + 1, core().layoutNames.end());
  EXPECT_EQ(std::set<std::string>(added.begin(), added.end()), (std::set<std::string>{"Little Steps", "Pyramid (2)"}));
  // LoadlayoutClick takes the same index that layoutNames gives "Little Steps".
  const int steps = added[0] == "Little Steps" ? before + 1 : before + 2;
  EXPECT_TRUE(fs::exists(dir / "Layouts" / "Pyramid (2).lay"));
  // The shipped "Pyramid" is untouched: still the link to the program's file.
  EXPECT_TRUE(fs::is_symlink(dir / "Layouts" / "Pyramid.lay"));
  bool inMenu = false;
  for (QAction* a : window->findChildren<QAction*>())
    if (a->objectName().startsWith("LayoutItem") && a->text() == "Little Steps") inMenu = true;
  EXPECT_TRUE(inMenu);

  // Loading the imported layout must start solitaire with all 6 of its tiles.
  core().LoadlayoutClick(steps);
  EXPECT_EQ(core().mode, Mode::Solitaire);
  EXPECT_EQ(core().board.tilesInLayout, 6);
  EXPECT_EQ(core().layoutName, "Little Steps");
}

}  // namespace
}  // namespace tavoru::testing
