/*
 * Tests the layout editor through a FakeHost and a Core: adding and taking tiles, moving whole
 * layouts, clicks resolved through WhatAdd, the counters, every save path, and leaving the editor.
 * Each test gets an Editor fixture with its own temporary program directory holding a Layouts
 * folder. The fixture counts the editorShown and countersChanged callbacks, and its helpers write
 * layout files, fill the board, and check that the layout map and the board grid agree. Most tests
 * enter the editor with CreateLayout1Click or Editlayout1Click, act, then check core.mode, the
 * files on disk and host.messages. FakeHost's queued answers and saveAnswers stand in for dialogs,
 * so they must be pushed before the call that asks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "layouts/layout_chooser.h"
#include "layouts/layout_editor.h"
#include "layouts/layout_file.h"
#include "persist/startup.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

// Text the host shows when a save or trial is refused because the count of tiles is not a multiple
// of 4.
const char* kUnfinished =
    "You haven't finished building the layout yet ! The \"Tiles left\" indicator must be a multiple of 4...";
// Text shown when a finished count of tiles still lacks enough free tiles; the tests hit it with
// no tiles and with a tower of four.
const char* kUnplayable = "This layout is not playable ! Please make more free moves...";

// Members are built in declaration order, so host must precede core{host}, and core must precede
// editor{core}, which hold them.
class Editor : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  LayoutEditor editor{core};
  fs::path dir;
  // shown and hidden count editorShown(true) and editorShown(false); counters counts
  // countersChanged.
  int shown = 0, hidden = 0, counters = 0;

  void SetUp() override {
    // The process id and the test name keep concurrent runs and separate tests out of each other's
    // directories.
    dir = fs::temp_directory_path() / ("tavoru_editor_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything a crashed earlier run left under the same name.
    fs::remove_all(dir);
    fs::create_directories(dir / "Layouts");
    // programDir ends in a slash, so layouts() and core.layoutFile can be compared as plain string
    // concatenations.
    core.programDir = dir.string() + "/";
    core.mode = Mode::Welcome;
    core.options.set(Opt::AnimateTiles, false);
    // The conditional yields a reference to shown or to hidden, so one increment serves both
    // states.
    editor.editorShown = [this](bool on) { ++(on ? shown : hidden); };
    editor.countersChanged = [this] { ++counters; };
  }
  void TearDown() override { fs::remove_all(dir); }

  // Ends in a slash so a file name can be appended directly, matching how core.layoutFile is
  // built.
  std::string layouts() const { return (dir / "Layouts").string() + "/"; }
  void write(const std::string& name, const std::string& text) {
    // Binary mode writes the "\r\n" of layout text unchanged, and the temporary stream closes at
    // the end of the statement, so the file is complete before the next line reads it.
    std::ofstream(dir / "Layouts" / name, std::ios::binary) << text;
  }
  // A layout file with tiles far apart in row 1.
  void writeRow(const std::string& name, int tiles) {
    // Tiles go at x = 1, 5, 9, …, four half-cells apart, so no two touch; for 8 tiles the last
    // sits at x = 29.
    LayoutMap m;
    for (int i = 0; i < tiles; ++i) m.set(1 + 4 * i, 1, 1, 1);
    write(name + ".lay", LayText(m, name));
  }
  // Tiles side by side on layer 1 from the top-left corner.
  void fill(int count) {
    // A tile spans two half-cells, so x and y step by 2. That gives 17 places per row (x 1..33)
    // and 10 rows (y 1..19). For example, fill(143) fills rows 1..15 (8 × 17 = 136) and puts 7
    // more in row 17.
    int placed = 0;
    for (int y = 1; y <= 19 && placed < count; y += 2)
      for (int x = 1; x <= 33 && placed < count; x += 2, ++placed)
        ASSERT_TRUE(editor.AddTile({x, y, 1})) << x << "," << y;
  }
  // Scans z, then y, then x, so the result is in the same order as the sort applied to each case's
  // expected result.
  std::vector<Pos> anchors() const {
    std::vector<Pos> out;
    for (int z = 1; z <= kLayers; ++z)
      for (int y = 1; y <= kRows; ++y)
        for (int x = 1; x <= kColumns; ++x)
          if (core.board.layoutMap.at(x, y, z)) out.push_back({x, y, z});
    return out;
  }
  // The map and the grid hold the same anchors, each with its tile number.
  void expectMapIsBoard() {
    // For every cell of every layer, a nonzero map entry must match a nonzero tile number.
    // board.pos must lead back from that number to the cell, and the number of tiles seen must
    // equal editor.Tiles().
    int n = 0;
    for (int z = 1; z <= kLayers; ++z)
      for (int y = 1; y <= kRows; ++y)
        for (int x = 1; x <= kColumns; ++x) {
          const int t = core.board.cell(x, y, z);
          EXPECT_EQ(core.board.layoutMap.at(x, y, z) != 0, t != 0) << x << "," << y << "," << z;
          if (t == 0) continue;
          ++n;
          EXPECT_EQ(core.board.pos(t), (Pos{x, y, z}));
        }
    EXPECT_EQ(n, editor.Tiles());
  }
  // A point of the board (relative to its offset) that a click there
  // resolves to this anchor, when nothing higher is a candidate.
  std::pair<int, int> pointOf(const Pos& p) const {
    // Turns Geometry's screen coordinates for the zero-based column, row and layer into a point
    // relative to the board's offset, which is what Click, WhatAdd and MouseMoved take.
    const Geometry& g = core.geo;
    return {g.CoordX(p.x - 1, p.z - 1) - g.boardLeft - 6 + 15, g.CoordY(p.y - 1, p.z - 1) - g.boardTop + 12};
  }
};

// One scripted editor action. at is read only by Add and Take, and done is the return value
// expected from the action.
struct Step {
  enum { Add, Take, Left, Right, Top, Bottom } what;
  Pos at;
  bool done;
};

// result lists the anchors expected after all steps, in any order; the test sorts it before
// comparing.
struct EditCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Pos> result;
};

TEST_F(Editor, AddTakeAndMoveAtTheEdgesAndAcrossLayers) {
  using S = Step;
  // For example, in "a move carries every layer" the layer-3 tile at (6,5,3) moves right and down
  // to (7,6,3) and is taken there. The two tiles left below it become (6,6,1) and (7,7,2).
  const std::vector<EditCase> cases = {
      {"corners of the grid", {{S::Add, {1, 1, 1}, true}, {S::Add, {34, 20, 1}, true}, {S::Add, {0, 1, 1}, false},
                               {S::Add, {35, 5, 1}, false}, {S::Add, {5, 21, 1}, false}},
       {{1, 1, 1}, {34, 20, 1}}},
      {"one half-cell apart on a layer", {{S::Add, {5, 5, 1}, true}, {S::Add, {6, 5, 1}, false},
                                          {S::Add, {6, 6, 1}, false}, {S::Add, {4, 4, 1}, false},
                                          {S::Add, {5, 7, 1}, true}, {S::Add, {7, 5, 1}, true}},
       {{5, 5, 1}, {7, 5, 1}, {5, 7, 1}}},
      {"upper layers need a tile within one half-cell below",
       {{S::Add, {5, 5, 2}, false}, {S::Add, {5, 5, 1}, true}, {S::Add, {7, 7, 2}, false}, {S::Add, {6, 6, 2}, true},
        {S::Add, {6, 6, 3}, true}, {S::Add, {5, 5, 4}, true}, {S::Add, {5, 5, 5}, true}, {S::Add, {5, 5, 6}, false}},
       {{5, 5, 1}, {6, 6, 2}, {6, 6, 3}, {5, 5, 4}, {5, 5, 5}}},
      {"only uncovered tiles go",
       {{S::Add, {5, 5, 1}, true}, {S::Add, {4, 4, 2}, true}, {S::Take, {5, 5, 1}, false}, {S::Take, {9, 9, 1}, false},
        {S::Take, {4, 4, 2}, true}, {S::Take, {5, 5, 1}, true}, {S::Take, {5, 5, 1}, false}},
       {}},
      {"the top layer is never covered",
       {{S::Add, {3, 3, 1}, true}, {S::Add, {3, 3, 2}, true}, {S::Add, {3, 3, 3}, true}, {S::Add, {3, 3, 4}, true},
        {S::Add, {3, 3, 5}, true}, {S::Take, {3, 3, 4}, false}, {S::Take, {3, 3, 5}, true}},
       {{3, 3, 1}, {3, 3, 2}, {3, 3, 3}, {3, 3, 4}}},
      {"left is refused in column 1 only",
       {{S::Add, {1, 5, 1}, true}, {S::Left, {}, false}, {S::Right, {}, true}, {S::Left, {}, true},
        {S::Left, {}, false}},
       {{1, 5, 1}}},
      {"right is refused in columns 33 and 34",
       {{S::Add, {32, 5, 1}, true}, {S::Right, {}, true}, {S::Right, {}, false}, {S::Left, {}, true}},
       {{32, 5, 1}}},
      {"right is refused in column 34", {{S::Add, {34, 5, 1}, true}, {S::Right, {}, false}}, {{34, 5, 1}}},
      {"top is refused in row 1, bottom in rows 19 and 20",
       {{S::Add, {5, 1, 1}, true}, {S::Top, {}, false}, {S::Bottom, {}, true}, {S::Top, {}, true},
        {S::Add, {9, 18, 1}, true}, {S::Bottom, {}, true}, {S::Bottom, {}, false}},
       {{5, 2, 1}, {9, 19, 1}}},
      {"a move carries every layer",
       {{S::Add, {5, 5, 1}, true}, {S::Add, {6, 6, 2}, true}, {S::Add, {6, 5, 3}, true}, {S::Right, {}, true},
        {S::Bottom, {}, true}, {S::Take, {7, 6, 3}, true}},
       {{6, 6, 1}, {7, 7, 2}}},
      {"an empty board moves freely", {{S::Left, {}, true}, {S::Top, {}, true}}, {}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh empty layout; the Cancel2Click at the end of the loop leaves
    // the editor so the next create starts clean.
    ASSERT_TRUE(editor.CreateLayout1Click());
    for (const Step& s : c.steps) {
      bool done = false;
      switch (s.what) {
        case S::Add: done = editor.AddTile(s.at); break;
        case S::Take:
          // InPlay is checked first so out-of-grid positions never index cell(); an empty cell
          // yields tile 0, which RemoveTile refuses, as the {9,9,1} step shows.
          done = Board::InPlay(s.at.x, s.at.y, s.at.z) && editor.RemoveTile(core.board.cell(s.at.x, s.at.y, s.at.z));
          break;
        case S::Left: done = editor.Movetoleft1Click(); break;
        case S::Right: done = editor.Movetoright1Click(); break;
        case S::Top: done = editor.Movetotop1Click(); break;
        case S::Bottom: done = editor.Movetobottom1Click(); break;
      }
      EXPECT_EQ(done, s.done) << "step at " << s.at.x << "," << s.at.y << "," << s.at.z;
    }
    std::vector<Pos> expected = c.result;
    std::sort(expected.begin(), expected.end(),
              [](const Pos& a, const Pos& b) { return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x); });
    EXPECT_EQ(anchors(), expected);
    // tilesToPlace starts at 144 and drops by one for each tile on the board.
    EXPECT_EQ(editor.tilesToPlace, 144 - static_cast<int>(expected.size()));
    expectMapIsBoard();
    editor.Cancel2Click();
  }
}

TEST_F(Editor, ClicksResolveThroughWhatAdd) {
  ASSERT_TRUE(editor.CreateLayout1Click());
  auto [px, py] = pointOf({10, 8, 1});
  EXPECT_EQ(editor.WhatAdd(px, py), (Pos{10, 8, 1}));
  // true is a left click, which adds a tile at the resolved anchor.
  editor.Click(px, py, true);
  EXPECT_EQ(core.board.layoutMap.at(10, 8, 1), 1);
  // The same point now lands on the layer above, which the ghost shows.
  const auto above = editor.WhatAdd(px, py);
  ASSERT_TRUE(above.has_value());
  EXPECT_EQ(above->z, 2);
  // The ghost cursor is stored zero-based in all three coordinates, so layer 2 shows as z = 1.
  EXPECT_EQ(core.editorCursor, (Pos{above->x - 1, above->y - 1, 1}));
  editor.Click(px, py, true);
  EXPECT_EQ(editor.Tiles(), 2);
  // A right click takes the top one, then the one below.
  const auto [tx, ty] = pointOf({10, 8, 1});
  // false is a right click, which takes the topmost tile under the point.
  editor.Click(tx, ty, false);
  EXPECT_EQ(editor.Tiles(), 1);
  EXPECT_EQ(core.board.layoutMap.at(10, 8, 1), 1);
  editor.Click(tx, ty, false);
  EXPECT_EQ(editor.Tiles(), 0);
  // Far outside the grid nothing is a candidate and the ghost goes.
  EXPECT_FALSE(editor.WhatAdd(-500, -500).has_value());
  editor.MouseMoved(-500, -500);
  // {-1,-1,-1} is the cursor with no ghost shown.
  EXPECT_EQ(core.editorCursor, (Pos{-1, -1, -1}));
  // In any other mode the editor takes no clicks.
  editor.Cancel2Click();
  // Cancel2Click has left editor mode, so this click must change nothing.
  editor.Click(px, py, true);
  EXPECT_EQ(editor.Tiles(), 0);
}

TEST_F(Editor, CountersAndTheLimitOf144) {
  ASSERT_TRUE(editor.CreateLayout1Click());
  // A created layout has no file behind it, so plain Save is off.
  EXPECT_EQ(editor.name(), "New Layout");
  EXPECT_FALSE(editor.saveEnabled());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(core.mode, Mode::Editor);
  // A new layout announces 144 tiles to place before any are placed.
  EXPECT_EQ(core.board.tilesInLayout, 144);
  fill(143);
  EXPECT_EQ(editor.Tiles(), 143);
  EXPECT_EQ(editor.Needed(), 1);
  EXPECT_GE(editor.FreeTiles(), 2);
  // With 143 tiles, Needed() is 1, so TryIt refuses with kUnfinished and the mode stays Editor.
  EXPECT_FALSE(editor.SaveandexitClick(EditorSave::TryIt));
  EXPECT_EQ(host.messages.back(), kUnfinished);
  EXPECT_EQ(core.mode, Mode::Editor);
  ASSERT_TRUE(editor.AddTile({33, 19, 1}));
  EXPECT_EQ(editor.Needed(), 0);
  EXPECT_EQ(editor.tilesToPlace, 0);
  // The 145th is refused even where it would fit.
  EXPECT_FALSE(editor.AddTile({1, 1, 2}));
  EXPECT_EQ(editor.Tiles(), 144);
  // 17 columns in the top row, 144 = 8 rows of 17 + 8: the row ends are free.
  EXPECT_EQ(editor.FreeTiles(), 2 * 9 + 1);
  // The path from the save dialog has no extension; the file read back below shows ".lay"
  // appended.
  host.saveAnswers.push_back(layouts() + "Full");
  ASSERT_TRUE(editor.SaveandexitClick(EditorSave::SaveAs));
  const auto back = ReadLayFile(layouts() + "Full.lay");
  ASSERT_TRUE(back.ok());
  // A full 144-tile layout reads back with this header, while the eight-tile trial in
  // TryItWritesTheTemporaryLayoutAndPlaysIt reads back "Tavoru 6.0".
  EXPECT_EQ(back.header, "Tavoru 3.0");
  EXPECT_EQ(back.name, "New Layout");
  EXPECT_EQ(back.map.count(), 144);
  EXPECT_EQ(core.mode, Mode::Solitaire);
  EXPECT_EQ(hidden, 1);
  // The saved layout is appended to the list and becomes the current board.
  EXPECT_EQ(core.layoutNames.back(), "Full");
  EXPECT_EQ(core.boardNumber, core.layoutCount());
}

TEST_F(Editor, SaveRefusalsStayInTheEditor) {
  struct Case {
    const char* name;
    std::vector<Pos> tiles;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"three tiles", {{1, 1, 1}, {5, 1, 1}, {9, 1, 1}}, kUnfinished},
      {"no tile at all", {}, kUnplayable},
      {"a tower of four has one free tile", {{3, 3, 1}, {3, 3, 2}, {3, 3, 3}, {3, 3, 4}}, kUnplayable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(editor.CreateLayout1Click());
    for (const Pos& p : c.tiles) ASSERT_TRUE(editor.AddTile(p));
    int refusals = 0;
    // Counts each time the editor rejects a save before any dialog; both save kinds must trigger
    // it once per case.
    editor.nameRefused = [&] { ++refusals; };
    // No save answer is queued, yet exactly one message appears per attempt, so both kinds are
    // refused before a file dialog is shown.
    for (EditorSave kind : {EditorSave::SaveAs, EditorSave::TryIt}) {
      host.messages.clear();
      EXPECT_FALSE(editor.SaveandexitClick(kind));
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0], c.message);
    }
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(core.mode, Mode::Editor);
    editor.Cancel2Click();
  }
  // None of the refused saves may leave a file behind.
  EXPECT_TRUE(fs::is_empty(dir / "Layouts"));
}

TEST_F(Editor, CancelledOrUnwritableSavesStayInTheEditor) {
  ASSERT_TRUE(editor.CreateLayout1Click());
  for (int x : {1, 5, 9, 13}) ASSERT_TRUE(editor.AddTile({x, 1, 1}));
  // Created layouts have no file: "Save" is off.
  EXPECT_FALSE(editor.SaveandexitClick(EditorSave::Save));
  // The dialog cancelled.
  EXPECT_FALSE(editor.SaveandexitClick(EditorSave::SaveAs));
  EXPECT_EQ(core.layoutFile, "Cancelled");
  EXPECT_EQ(core.mode, Mode::Editor);
  // Overwriting refused.
  writeRow("Taken", 4);
  host.saveAnswers.push_back(layouts() + "Taken.lay");
  // The host asks before overwriting Taken.lay, and No keeps the editor open.
  host.answers.push_back(MsgAnswer::No);
  EXPECT_FALSE(editor.SaveandexitClick(EditorSave::SaveAs));
  EXPECT_EQ(core.mode, Mode::Editor);
  // A directory that does not exist.
  host.saveAnswers.push_back((dir / "nowhere" / "Lost.lay").string());
  // The parent directory is missing, so the write fails and the editor keeps all four tiles.
  EXPECT_FALSE(editor.SaveandexitClick(EditorSave::SaveAs));
  EXPECT_EQ(core.mode, Mode::Editor);
  EXPECT_EQ(editor.Tiles(), 4);
  EXPECT_EQ(hidden, 0);
  // A directory whose name holds ".lay" still gets the extension.
  fs::create_directories(dir / "my.layouts");
  host.saveAnswers.push_back((dir / "my.layouts" / "Mine").string());
  EXPECT_TRUE(editor.SaveandexitClick(EditorSave::SaveAs));
  EXPECT_TRUE(fs::exists(dir / "my.layouts" / "Mine.lay"));
}

TEST_F(Editor, TryItWritesTheTemporaryLayoutAndPlaysIt) {
  ASSERT_TRUE(editor.CreateLayout1Click());
  for (int x : {1, 5, 9, 13, 17, 21, 25, 29}) ASSERT_TRUE(editor.AddTile({x, 10, 1}));
  // Moves the row from y = 10 to y = 9, which the map read back from the file confirms.
  ASSERT_TRUE(editor.Movetotop1Click());
  editor.SetName("Eight in a row");
  ASSERT_TRUE(editor.SaveandexitClick(EditorSave::TryIt));
  // The trial message names the temporary file it wrote.
  EXPECT_NE(host.messages.back().find("Temporary.lay"), std::string::npos);
  const auto back = ReadLayFile(layouts() + "Temporary.lay");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.header, "Tavoru 6.0");
  EXPECT_EQ(back.name, "Eight in a row");
  EXPECT_EQ(back.map.at(1, 9, 1), 1);
  EXPECT_EQ(back.map.count(), 8);
  EXPECT_EQ(core.mode, Mode::Solitaire);
  EXPECT_EQ(core.board.tilesInLayout, 8);
  EXPECT_EQ(core.board.tilesLeft, 8);
  EXPECT_EQ(core.layoutNames.back(), "Temporary");
  EXPECT_EQ(core.layoutFile, layouts() + "Temporary.lay");
  // Leaving for play clears the ghost cursor.
  EXPECT_EQ(core.editorCursor, (Pos{-1, -1, -1}));
  // Trying again does not list it twice; "Edit Layout" then saves to it.
  ASSERT_TRUE(editor.Editlayout1Click());
  EXPECT_EQ(editor.name(), "Eight in a row");
  EXPECT_EQ(editor.Tiles(), 8);
  // A second trial rewrites Temporary.lay without adding another entry to the list.
  ASSERT_TRUE(editor.SaveandexitClick(EditorSave::TryIt));
  EXPECT_EQ(core.layoutCount(), 1);
  ASSERT_TRUE(editor.Editlayout1Click());
  for (int x : {1, 5, 9, 13}) ASSERT_TRUE(editor.AddTile({x, 15, 1}));
  // After the trial, Temporary.lay is the current file, so plain Save is enabled and writes there;
  // 8 + 4 tiles read back.
  ASSERT_TRUE(editor.SaveandexitClick(EditorSave::Save));
  EXPECT_EQ(ReadLayFile(layouts() + "Temporary.lay").map.count(), 12);
}

TEST_F(Editor, SaveOfAShpLayoutAppendsLay) {
  write("Old.shp", testing::ShpText144());
  // Index 0 of layoutNames is a placeholder, so LoadlayoutClick(1) loads "Old.shp".
  core.layoutNames = {"", "Old.shp"};
  core.LoadlayoutClick(1);
  ASSERT_EQ(core.mode, Mode::Solitaire);
  ASSERT_TRUE(editor.Editlayout1Click());
  EXPECT_TRUE(editor.saveEnabled());
  EXPECT_EQ(editor.Tiles(), 144);
  ASSERT_TRUE(editor.SaveandexitClick(EditorSave::Save));
  // Saving a .shp layout writes "Old.shp.lay" beside it, leaving the .shp file as it was.
  const auto back = ReadLayFile(layouts() + "Old.shp.lay");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.header, "Tavoru 3.0");
  EXPECT_EQ(back.map.count(), 144);
  EXPECT_EQ(core.layoutCount(), 1);  // listed as "Old.shp" already
  EXPECT_EQ(core.mode, Mode::Solitaire);
}

// The ".lay" copy saved beside a ".shp" stands for it: in this run, in the
// preview and at the next start, where the name is listed once.
TEST_F(Editor, TheSavedCopyOfAShpLayoutStandsForIt) {
  write("Old.shp", testing::ShpText144());
  core.layoutNames = {"", "Old.shp"};
  core.LoadlayoutClick(1);
  const LayoutMap original = core.board.layoutMap;
  ASSERT_TRUE(editor.Editlayout1Click());
  ASSERT_TRUE(editor.Movetoright1Click());
  const LayoutMap edited = core.board.layoutMap;
  // Guards that the move really changed the map, so the checks below can tell the edit from the
  // original.
  ASSERT_NE(edited.cells, original.cells);
  ASSERT_TRUE(editor.SaveandexitClick(EditorSave::Save));
  EXPECT_EQ(core.board.layoutMap.cells, edited.cells);
  // Reloading entry 1 picks the .lay copy over the .shp it was saved from.
  core.LoadlayoutClick(1);
  EXPECT_EQ(core.layoutFile, layouts() + "Old.shp.lay");
  EXPECT_EQ(core.board.layoutMap.cells, edited.cells);
  EXPECT_EQ(ReadLayoutPreview(core, "Old.shp").map.cells, edited.cells);
  // A fresh scan of the program directory lists the name once and counts one .lay file.
  const ResourceLists next = ScanAll(core.programDir, false);
  EXPECT_EQ(next.layouts, std::vector<std::string>{"Old.shp"});
  EXPECT_EQ(next.layCount, 1);
}

// Unsaved edits are never thrown away without a word: Save, Discard or
// stay.  Nothing to save asks nothing.
TEST_F(Editor, LeavingWithUnsavedEditsAsks) {
  const std::string question = "Save the changes to Row?";
  struct Case {
    const char* name;
    std::function<void()> edit;
    // answer is both the reply queued for the question and a sign that a question must be asked.
    std::optional<MsgAnswer> answer;  // none: no question
    bool mayLeave;
    Mode after;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [] {}, std::nullopt, true, Mode::Editor},
      {"moved there and back", [&] { editor.Movetoright1Click(); editor.Movetoleft1Click(); }, std::nullopt, true,
       Mode::Editor},
      {"a tile added, Cancel", [&] { editor.AddTile({1, 10, 1}); }, MsgAnswer::Cancel, false, Mode::Editor},
      {"a tile added, Discard", [&] { editor.AddTile({1, 10, 1}); }, MsgAnswer::No, true, Mode::Editor},
      {"moved, Save", [&] { editor.Movetobottom1Click(); }, MsgAnswer::Yes, true, Mode::Solitaire},
      {"renamed, Save", [&] { editor.SetName("Longer row"); }, MsgAnswer::Yes, true, Mode::Solitaire},
      // A save refused for an unfinished layout keeps the player with it.
      {"three tiles added, Save", [&] { for (int x : {1, 5, 9}) editor.AddTile({x, 10, 1}); }, MsgAnswer::Yes, false,
       Mode::Editor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewriting Row each time keeps a Save in one case from changing the starting point of the
    // next.
    writeRow("Row", 8);
    core.layoutNames = {"", "Row"};
    core.LoadlayoutClick(1);
    ASSERT_TRUE(editor.Editlayout1Click());
    c.edit();
    host.messages.clear();
    if (c.answer) host.answers.push_back(*c.answer);
    EXPECT_EQ(editor.MayLeave(), c.mayLeave);
    if (c.answer) {
      ASSERT_FALSE(host.messages.empty());
      // The question names the layout's current name, so the renamed case expects the new one.
      EXPECT_EQ(host.messages[0], c.name == std::string("renamed, Save") ? "Save the changes to Longer row?" : question);
    } else {
      EXPECT_TRUE(host.messages.empty());
    }
    // MayLeave does not itself leave: only an accepted Save ends in Solitaire, and Discard stays
    // in the editor until Cancel2Click.
    EXPECT_EQ(core.mode, c.after);
    if (c.after == Mode::Solitaire) {  // what "Save" wrote is what the editor held
      const LayoutRead back = ReadLayFile(layouts() + "Row.lay");
      EXPECT_EQ(back.map.cells, core.board.layoutMap.cells);
      EXPECT_EQ(back.name, core.layoutName);
    }
    // Drops any queued answer a case did not use, so none leaks into the next case.
    host.answers.clear();
    editor.Cancel2Click();
  }
  // A new layout has no file yet: "Save" asks for one like "Save as...".
  ASSERT_TRUE(editor.CreateLayout1Click());
  // A new empty layout counts as unchanged and asks nothing.
  EXPECT_TRUE(editor.MayLeave());
  for (int x : {1, 5, 9, 13}) ASSERT_TRUE(editor.AddTile({x, 1, 1}));
  // Yes on a layout with no file opens the save dialog, answered by the queued path.
  host.answers.push_back(MsgAnswer::Yes);
  host.saveAnswers.push_back(layouts() + "Fresh.lay");
  EXPECT_TRUE(editor.MayLeave());
  EXPECT_TRUE(fs::exists(dir / "Layouts" / "Fresh.lay"));
}

TEST_F(Editor, ExitReturnsToTheCurrentLayout) {
  writeRow("Row", 8);
  writeRow("Other", 4);
  // Entry 1 is Other and entry 2 is Row.
  core.layoutNames = {"", "Other", "Row"};
  core.LoadlayoutClick(2);
  ASSERT_EQ(core.layoutName, "Row");
  ASSERT_TRUE(editor.CreateLayout1Click());
  for (int x : {1, 5, 9}) ASSERT_TRUE(editor.AddTile({x, 10, 1}));
  // Cancel returns to the layout that was current before the editor opened, with its file and
  // board number.
  editor.Cancel2Click();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(core.mode, Mode::Solitaire);
  EXPECT_EQ(core.layoutName, "Row");
  EXPECT_EQ(core.board.tilesInLayout, 8);
  EXPECT_EQ(core.layoutFile, layouts() + "Row.lay");
  EXPECT_EQ(core.boardNumber, 2);
  // From another game, or with the current file gone.
  core.boardNumber = 1020;
  core.checkedLayout = 2;
  ASSERT_TRUE(editor.Editlayout1Click());
  editor.Cancel2Click();
  EXPECT_EQ(core.layoutName, "Row");
  // With Row's file gone, the return falls back to entry 1, Other.
  fs::remove(dir / "Layouts" / "Row.lay");
  ASSERT_TRUE(editor.Editlayout1Click());
  editor.Cancel2Click();
  EXPECT_EQ(core.boardNumber, 1);
  EXPECT_EQ(core.layoutName, "Other");
  // Nothing left to play: the welcome panel, never a crash.
  fs::remove(dir / "Layouts" / "Other.lay");
  ASSERT_TRUE(editor.Editlayout1Click());
  editor.Cancel2Click();
  EXPECT_EQ(core.mode, Mode::Welcome);
}

TEST_F(Editor, TheListStopsAt999Layouts) {
  // The placeholder plus 999 names fills the list to its limit.
  core.layoutNames.assign(1, "");
  for (int k = 1; k <= 999; ++k) core.layoutNames.push_back("L" + std::to_string(k));
  ASSERT_TRUE(editor.CreateLayout1Click());
  for (int x : {1, 5, 9, 13}) ASSERT_TRUE(editor.AddTile({x, 1, 1}));
  host.saveAnswers.push_back(layouts() + "Thousandth.lay");
  // A new name past 999 is refused with a message naming the limit, and no file is written.
  EXPECT_FALSE(editor.SaveandexitClick(EditorSave::SaveAs));
  EXPECT_NE(host.messages.back().find("999"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "Layouts" / "Thousandth.lay"));
  EXPECT_EQ(core.mode, Mode::Editor);
  // A layout of the list may still be replaced.
  host.saveAnswers.push_back(layouts() + "L7.lay");
  EXPECT_TRUE(editor.SaveandexitClick(EditorSave::SaveAs));
  EXPECT_EQ(core.boardNumber, 7);
  EXPECT_EQ(core.layoutCount(), 999);
}

TEST_F(Editor, NamesAndOddMaps) {
  ASSERT_TRUE(editor.CreateLayout1Click());
  // Names are cut to 50.
  editor.SetName(std::string(60, 'a'));
  EXPECT_EQ(editor.name().size(), 50u);
  // Two two-byte sequences, a letter, a blank and 60 letters: 50 characters take 66 − 14 = 52
  // bytes.
  editor.SetName("\xC3\xA9t\xC3\xA9 " + std::string(60, 'b'));  // characters, not bytes
  EXPECT_EQ(editor.name().size(), 52u);
  editor.SetName("two\r\nlines");
  // Each of CR and LF becomes a blank.
  EXPECT_EQ(editor.name(), "two  lines");
  // A broken UTF-8 sequence does not swallow a line break: the file keeps
  // its name on one line and its tiles after it.
  for (const std::string& broken : {std::string("a\xF6\rb"), std::string("a\xE2\x82\nb"), std::string("a\xC3\r\nb")}) {
    editor.SetName(broken);
    EXPECT_EQ(editor.name().find_first_of("\r\n"), std::string::npos) << editor.name();
  }
  editor.Cancel2Click();
  // A hand-made map of more than 144 places cannot be edited tile by tile.
  core.mode = Mode::Welcome;
  // Every place set means far more than 144 anchors, so editing is refused with one message and
  // the mode is unchanged.
  core.board.layoutMap.cells.fill(1);
  host.messages.clear();
  EXPECT_FALSE(editor.Editlayout1Click());
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(core.mode, Mode::Welcome);
  // Overlapping anchors of a hand-made file still get a tile each.
  core.board.layoutMap.clear();
  // Anchors at x 5 and 6 are half a cell apart, which AddTile refuses; loading such a map still
  // gives both a tile.
  core.board.layoutMap.set(5, 5, 1, 1);
  core.board.layoutMap.set(6, 5, 1, 1);
  ASSERT_TRUE(editor.Editlayout1Click());
  EXPECT_EQ(editor.Tiles(), 2);
  expectMapIsBoard();
}

}  // namespace
}  // namespace tavoru
