#include <gtest/gtest.h>

#include "games/rivers.h"
#include "support/fake_host.h"

namespace tavoru {
namespace {

using testing::FakeHost;
using testing::Place;

TEST(TileSet, KindsFacesAndLabels) {
  struct Case {
    int tile, face;
    const char* label;
  } cases[] = {{1, 1, "1"},     {4, 1, "1"},     {5, 2, "2"},     {36, 9, "9"},    {37, 10, "1"},   {108, 27, "9"},
               {109, 28, "BAM"}, {112, 31, "ORC"}, {113, 32, "WIN"}, {116, 35, "AUT"}, {117, 36, "D1"}, {128, 38, "D3"},
               {129, 39, "N"},   {144, 42, "W"}};
  for (const auto& c : cases) {
    EXPECT_EQ(faceOfTile(c.tile), c.face) << c.tile;
    EXPECT_EQ(faceLabel(c.face), c.label) << c.tile;
  }
  EXPECT_EQ(faceLabel(0), "");
  EXPECT_EQ(faceLabel(43), "");
  EXPECT_EQ(faceOfTile(0), 0);
  EXPECT_EQ(faceOfTile(145), 0);
}

TEST(TileSet, Matching) {
  EXPECT_TRUE(Match(109, 112));   // two Flowers
  EXPECT_TRUE(Match(113, 116));   // two Seasons
  EXPECT_FALSE(Match(112, 113));  // a Flower and a Season
  EXPECT_TRUE(Match(1, 4));
  EXPECT_FALSE(Match(4, 5));
  EXPECT_FALSE(Match(0, 0));
}

TEST(Board, GridMarginsAreEmptyAndOutOfRangeIsSafe) {
  Board b;
  b.put(7, Pos{1, 1, 1});
  EXPECT_EQ(b.cell(1, 1, 1), 7);
  EXPECT_EQ(b.cell(-1, -1, 0), 0);
  EXPECT_EQ(b.cell(36, 22, 5), 0);
  b.setCell(99, 99, 9, 5);  // ignored, not written anywhere
  EXPECT_EQ(b.cell(99, 99, 9), 0);
  b.take(7);
  EXPECT_EQ(b.cell(1, 1, 1), 0);
  EXPECT_FALSE(b.pos(7).onBoard());
  EXPECT_FALSE(b.pos(0).onBoard());
  EXPECT_FALSE(b.pos(500).onBoard());
}

TEST(Board, WhatTileThereFollowsTheHitRectangles) {
  Board b;
  Geometry g;  // 40 x 50, edge 6, no offsets
  b.put(1, Pos{5, 5, 1});
  b.put(2, Pos{6, 6, 2});  // overlaps tile 1 from above
  b.put(3, Pos{7, 5, 1});  // right neighbour of tile 1
  // Tile 1's box: left = CoordX(4,0) - 6 = 80 - 20 - 6 = 54, top = CoordY(4,0) = 100 - 40 = 60.
  EXPECT_EQ(b.WhatTileThere(54, 60, g), 1);
  EXPECT_EQ(b.WhatTileThere(53, 60, g), 0);
  EXPECT_EQ(b.WhatTileThere(54, 59, g), 0);
  // Where tiles 1 and 3 overlap, the smaller x wins within a layer.
  EXPECT_EQ(b.WhatTileThere(95, 70, g), 1);
  // Tile 2 (layer 2) box: left = 100 - 20 + 6 - 6 = 80, top = 125 - 40 - 6 = 79.
  EXPECT_EQ(b.WhatTileThere(85, 85, g), 2);
  EXPECT_EQ(b.WhatTileThere(500, 500, g), 0);
}

class FreeRule : public ::testing::Test {
 protected:
  FakeHost host;
  Core core{host};
  void SetUp() override {
    core.mode = Mode::Solitaire;
    core.board.tilesInLayout = 144;
  }
};

TEST_F(FreeRule, SidesAndCovers) {
  Place(core, 1, 10, 10, 1);
  EXPECT_TRUE(core.Dispo(1));
  Place(core, 2, 8, 11, 1);   // half-overlapping neighbour on the left
  EXPECT_TRUE(core.Dispo(1));
  Place(core, 3, 12, 9, 1);   // and on the right
  EXPECT_FALSE(core.Dispo(1));
  core.board.take(3);
  Place(core, 4, 11, 9, 2);   // a quarter cover
  EXPECT_FALSE(core.Dispo(1));
  core.board.take(4);
  EXPECT_TRUE(core.Dispo(1));
  core.board.take(1);
  EXPECT_FALSE(core.Dispo(1));  // removed tiles are never free
  core.options.set(Opt::Vertical, true);
  EXPECT_FALSE(core.Dispo(1));
}

TEST_F(FreeRule, TopLayerNeedsOnlyAnOpenSide) {
  Place(core, 1, 10, 10, 5);
  EXPECT_TRUE(core.Dispo(1));
  Place(core, 2, 8, 10, 5);
  Place(core, 3, 12, 10, 5);
  EXPECT_FALSE(core.Dispo(1));
}

TEST_F(FreeRule, VerticalVariationLooksAboveAndBelow) {
  core.options.set(Opt::Vertical, true);
  Place(core, 1, 10, 10, 1);
  Place(core, 2, 8, 10, 1);
  Place(core, 3, 12, 10, 1);
  EXPECT_TRUE(core.Dispo(1));  // flanked left and right, open above
  Place(core, 4, 10, 8, 1);
  Place(core, 5, 11, 12, 1);
  EXPECT_FALSE(core.Dispo(1));
  // The coordinate form never applies the vertical rule.
  EXPECT_TRUE(core.FreeAt(10, 10, 1) == false);  // flanked left and right
  core.board.take(2);
  EXPECT_TRUE(core.FreeAt(10, 10, 1));
  EXPECT_FALSE(core.FreeAt(0, 10, 1));
}

TEST_F(FreeRule, RiversAndEditorTreatEveryTileAsFree) {
  Place(core, 1, 10, 10, 1);
  Place(core, 2, 8, 10, 1);
  Place(core, 3, 12, 10, 1);
  Rivers rivers(core);
  core.mode = Mode::Rivers;
  EXPECT_TRUE(core.Dispo(1));
  core.mode = Mode::Editor;
  EXPECT_TRUE(core.Dispo(1));
}

TEST_F(FreeRule, PlaceholdersBlockInTheCoordinateForm) {
  core.board.setCell(10, 10, 1, kPlaceholder);
  core.board.setCell(8, 10, 1, kPlaceholder);
  core.board.setCell(12, 10, 1, kPlaceholder);
  EXPECT_FALSE(core.FreeAt(10, 10, 1));
  EXPECT_TRUE(core.FreeAt(8, 10, 1));
  EXPECT_EQ(core.FreeTiles(), 2);
}

TEST_F(FreeRule, MovesCountNeighbouringPairsAndHintCycles) {
  // Four free Dots-5 (tiles 89..92) far apart, plus two free Flowers.
  const int dots[] = {89, 90, 91, 92};
  for (int i = 0; i < 4; ++i) Place(core, dots[i], 2 + 6 * i, 2, 1);
  Place(core, 109, 2, 10, 1);
  Place(core, 111, 10, 10, 1);
  core.IsItFree();
  EXPECT_EQ(core.freeCount, 6);
  EXPECT_EQ(core.movesCount, 4);  // 3 among the dots, 1 between the flowers
  std::vector<std::pair<int, int>> shown;
  for (int i = 0; i < 5; ++i) {
    core.Hint();
    shown.emplace_back(core.hintA, core.hintB);
  }
  const std::vector<std::pair<int, int>> expected = {{89, 90}, {90, 91}, {91, 92}, {109, 111}, {89, 90}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(core.penaltySeconds, 200);
}

TEST_F(FreeRule, HintWithoutMovesDoesNothing) {
  Place(core, 1, 2, 2, 1);
  Place(core, 5, 10, 2, 1);
  core.IsItFree();
  EXPECT_EQ(core.movesCount, 0);
  core.Hint();
  EXPECT_EQ(core.hintA, 0);
  EXPECT_EQ(core.penaltySeconds, 0);
  core.mode = Mode::TwoPlayer;  // no hint in two-player games
  Place(core, 2, 20, 2, 1);
  core.IsItFree();
  core.Hint();
  EXPECT_EQ(core.hintA, 0);
}

}  // namespace
}  // namespace tavoru
