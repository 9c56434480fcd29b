// The auto-tiler picks a sheet frame from the eight cells around a tile; the
// frame numbers are stored in level files, so every case here is exact.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "entities/physicsparent.h"
#include "game/kind_refs.h"
#include "level/levelmanager.h"
#include "support/test_world.h"
#include "terrain/ground.h"
#include "terrain/ground_sheets.h"

namespace pelko {
namespace {

// Checks auto_tile by laying ground tiles in a bare 320 by 320 scene and comparing the frame it
// returns. The table and the exhaustive test go through frame_of, which builds one neighbourhood,
// asks once and clears it, so many cases share a world without meeting each other's tiles. The
// exhaustive test turns each frame back into neighbour bits and compares pictures instead of
// numbers. The remaining tests look at the search behind the frame and at when tiles take one: on
// starting rm_editor or under the cursor's area while editing.
constexpr double kW = 320, kH = 320;

struct AutoTileTest : ::testing::Test {
  test::TestWorld t;
  // A reference into t, so t has to stay declared above it: members are initialised in the order
  // they are declared.
  pk::World& w = t.world;
  void SetUp() override { t.empty_scene("rm_test", kW, kH); }
  // Places the tile and its neighbours (cell offsets), returns its frame and
  // removes them all again.
  int frame_of(double x, double y, const std::vector<std::pair<int, int>>& cells) {
    // Holds the tile and its neighbours alike, so that the clean-up below misses none; a tile left
    // behind would count as a neighbour in the next case.
    std::vector<pk::Instance*> made;
    ground* me = w.create<ground>(x, y);
    made.push_back(me);
    // Offsets are in cells of 16 px with y growing downwards: {0, -1} beside a tile at 160, 160
    // becomes 160, 144, the cell above.
    for (auto [i, j] : cells) made.push_back(w.create<ground>(x + 16 * i, y + 16 * j));
    // The frame is the return value, so no step has to run and image_index is not looked at.
    int f = auto_tile(*me);
    for (pk::Instance* m : made) m->destroy();
    return f;
  }
};

// The ring leaves out {0, 0}, because frame_of places the middle tile itself.
const std::vector<std::pair<int, int>> k3x3 = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                               {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
// Takes both lists by value, so adding cells two out for one case leaves k3x3 as it is for the
// next.
std::vector<std::pair<int, int>> plus(std::vector<std::pair<int, int>> v,
                                      std::vector<std::pair<int, int>> more) {
  v.insert(v.end(), more.begin(), more.end());
  return v;
}

// The edge rows show which borders stand in for tiles. A lone tile in the first row gets 0, the
// same as "U only"; at x = 0 it gets 3, as "L only"; in the bottom row 2, as "D only". The last
// column has no such rule: a lone tile there gets 44, as in the open.
TEST_F(AutoTileTest, FramesOfTheTable) {
  struct Case {
    const char* what;
    double x, y;
    std::vector<std::pair<int, int>> cells;
    int frame;
  } cases[] = {
      {"lone tile", 160, 160, {}, 44},
      {"lone tile in the bottom row", 160, kH - 16, {}, 2},
      {"lone tile at x = 0 (left counts as filled)", 0, 160, {}, 3},
      {"lone tile in the top-left corner", 0, 0, {}, 55},
      {"lone tile in the last column", kW - 16, 160, {}, 44},
      {"lone tile in the first row", 160, 0, {}, 0},
      {"lone tile at x = 0 in the bottom row", 0, kH - 16, {}, 10},
      {"surrounded, two right and two up empty", 160, 160, k3x3, 49},
      {"surrounded, two right taken, two left and two down empty", 160, 160,
       plus(k3x3, {{2, 0}, {2, 1}}), 48},
      {"surrounded, all two-out cells taken", 160, 160, plus(k3x3, {{2, 0}, {2, 1}, {-2, 0}}), 43},
      {"surrounded, two down and down-right empty", 160, 160, plus(k3x3, {{2, 0}, {0, -2}}), 49},
      {"four sides, no corner", 160, 160, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, 28},
      {"four sides and three corners, no up-left",
       160,
       160,
       {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}},
       39},
      {"four sides, up-right and down-left",
       160,
       160,
       {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {-1, 1}},
       37},
      {"U R D with both right corners, two right empty",
       160,
       160,
       {{0, -1}, {1, 0}, {0, 1}, {1, -1}, {1, 1}},
       52},
      {"U R D with both right corners, two right taken",
       160,
       160,
       {{0, -1}, {1, 0}, {0, 1}, {1, -1}, {1, 1}, {2, 0}},
       18},
      {"U R L", 160, 160, {{0, -1}, {1, 0}, {-1, 0}}, 15},
      {"U R L in the bottom row", 160, kH - 16, {{0, -1}, {1, 0}, {-1, 0}}, 34},
      {"U R L with both upper corners in the bottom row",
       160,
       kH - 16,
       {{0, -1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}},
       43},
      {"U R with its corner, nothing beyond", 160, 160, {{0, -1}, {1, 0}, {1, -1}}, 54},
      {"U R with its corner, two right taken", 160, 160, {{0, -1}, {1, 0}, {1, -1}, {2, 0}}, 8},
      {"U R in the bottom row", 160, kH - 16, {{0, -1}, {1, 0}}, 17},
      {"U L with its corner, nothing beyond", 160, 160, {{0, -1}, {-1, 0}, {-1, -1}}, 55},
      {"U D", 160, 160, {{0, -1}, {0, 1}}, 45},
      {"R L", 160, 160, {{1, 0}, {-1, 0}}, 46},
      {"R L in the bottom row", 160, kH - 16, {{1, 0}, {-1, 0}}, 21},
      {"R D with its corner, nothing beyond", 160, 160, {{1, 0}, {0, 1}, {1, 1}}, 50},
      {"R D with its corner, up-right taken", 160, 160, {{1, 0}, {0, 1}, {1, 1}, {1, -1}}, 9},
      {"D L with its corner, nothing beyond", 160, 160, {{-1, 0}, {0, 1}, {-1, 1}}, 51},
      {"R only", 160, 160, {{1, 0}}, 1},
      {"R only in the bottom row", 160, kH - 16, {{1, 0}}, 9},
      {"D only", 160, 160, {{0, 1}}, 2},
      {"L only", 160, 160, {{-1, 0}}, 3},
      {"U only", 160, 160, {{0, -1}}, 0},
      {"U only in the bottom row", 160, kH - 16, {{0, -1}}, 45},
  };
  for (const Case& c : cases) EXPECT_EQ(frame_of(c.x, c.y, c.cells), c.frame) << c.what;
}

// Every combination of the eight neighbours and the five cells two out: the
// frame is never 47, and its picture shows exactly the neighbours that are
// there (a corner counts only where both sides beside it are filled). In the
// bottom row the picture shows the row below as filled.
TEST_F(AutoTileTest, EveryNeighbourhoodGetsAMatchingFrame) {
  // ring and bits run in step: entry k of one is the cell for flag k of the other, so reordering
  // one alone would test against the wrong neighbours.
  const std::pair<int, int> ring[8] = {{0, -1},  {1, 0},  {0, 1},  {-1, 0},
                                       {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  const unsigned bits[8] = {kU, kR, kD, kL, kUL, kUR, kDL, kDR};
  // These cells may change which frame is chosen but not which neighbours it shows, so they are
  // never added to n. With all eight neighbours present, for example, the table has 49, 48 or 43
  // depending on them.
  const std::pair<int, int> far[5] = {{2, 0}, {-2, 0}, {0, -2}, {0, 2}, {2, 1}};
  // Drops corners that a picture cannot show. With U, L, up-left and up-right set, up-left stays
  // because both its sides are filled, while up-right goes because R is missing.
  auto visible = [](unsigned n) {
    unsigned v = n & (kU | kR | kD | kL);
    if ((n & kU) && (n & kL)) v |= n & kUL;
    if ((n & kU) && (n & kR)) v |= n & kUR;
    if ((n & kD) && (n & kL)) v |= n & kDL;
    if ((n & kD) && (n & kR)) v |= n & kDR;
    return v;
  };
  for (bool bottom : {false, true}) {
    double y = bottom ? kH - 16 : 160;
    for (unsigned mask = 0; mask < 256; ++mask) {
      if (bottom && (mask & (kD | kDL | kDR))) continue;  // nothing below the scene
      // Five far cells give 32 combinations, so away from the border 256 * 32 = 8192
      // neighbourhoods are tried.
      for (unsigned extra = 0; extra < 32; ++extra) {
        std::vector<std::pair<int, int>> cells;
        unsigned n = 0;
        for (int k = 0; k < 8; ++k)
          if (mask & (1u << k)) cells.push_back(ring[k]), n |= bits[k];
        for (int k = 0; k < 5; ++k)
          if (extra & (1u << k)) {
            // Two of the five far cells lie below the tile and would fall outside the scene here,
            // so extras differing only in those two repeat the same neighbourhood.
            if (bottom && far[k].second > 0) continue;
            cells.push_back(far[k]);
          }
        int f = frame_of(160, y, cells);
        // The range is asserted first and ends the test on failure, since f is handed to
        // tile_frame_neighbours further down.
        ASSERT_GE(f, 0);
        ASSERT_LT(f, kTileFrames);
        ASSERT_NE(f, 47) << "mask " << mask << " extra " << extra;
        // Added only after the frame was taken, as no tiles stand there. A lone tile then expects
        // D alone, because visible drops both lower corners while L and R are empty.
        if (bottom) n |= kD | kDL | kDR;
        ASSERT_EQ(visible(tile_frame_neighbours(f)), visible(n))
            << "mask " << mask << " extra " << extra << " bottom " << bottom << " frame " << f;
      }
    }
  }
}

// The auto-tiler asks the collision grid about the cells around a tile only;
// the grid must give the same frames as a plain scan over every tile.
TEST_F(AutoTileTest, GridAndPlainScanAgree) {
  std::vector<ground*> tiles;
  // 20 by 20 cells of 16 px cover the whole scene, borders included. About 220 of the 400 are
  // filled on average, and the check on 100 keeps a nearly empty field from passing unnoticed.
  for (int cy = 0; cy < 20; ++cy)
    for (int cx = 0; cx < 20; ++cx)
      if (w.rng.unit() < 0.55) tiles.push_back(w.create<ground>(16.0 * cx, 16.0 * cy));
  ASSERT_GT(tiles.size(), 100u);
  std::vector<int> with_grid;
  // All frames are collected before the grid is switched off, so both passes see the same field.
  for (ground* g : tiles) with_grid.push_back(auto_tile(*g));
  w.use_grid = false;
  for (size_t i = 0; i < tiles.size(); ++i)
    EXPECT_EQ(auto_tile(*tiles[i]), with_grid[i]) << tiles[i]->x << "," << tiles[i]->y;
  w.use_grid = true;
}

TEST_F(AutoTileTest, OnlyTilesOfTheSameKindCount) {
  ground* me = w.create<ground>(160, 160);
  // Stands exactly where a ground tile would turn the answer into 1, "R only"; 44 means the tile
  // still counts as alone.
  w.create<solid>(176, 160);
  EXPECT_EQ(auto_tile(*me), 44);
}

TEST_F(AutoTileTest, EditorSceneStartTilesEveryTile) {
  pk::SceneDef s;
  s.name = "rm_editor";
  s.width = kW;
  s.height = kH;
  s.instances = {{"ground", 160, 160}, {"ground", 176, 160}};
  w.add_scene(s);
  w.start("rm_editor");
  std::vector<ground*> tiles = w.all<ground>();
  ASSERT_EQ(tiles.size(), 2u);
  // Nothing here calls auto_tile; starting the scene has to do it. The left tile sees only its
  // right neighbour, giving 1, and the right tile only its left one, giving 3.
  EXPECT_EQ(tiles[0]->image_index, 1);
  EXPECT_EQ(tiles[1]->image_index, 3);
}

TEST_F(AutoTileTest, FramesStayAsStoredOutsideTheEditor) {
  ground* a = w.create<ground>(160, 160);
  ground* b = w.create<ground>(176, 160);
  // Tiling these two afresh would give 1 and 3, so 12 and the untouched 0 each show that stepping
  // left the frames alone.
  a->image_index = 12;
  t.run(3);
  EXPECT_EQ(a->image_index, 12);
  EXPECT_EQ(b->image_index, 0);
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// While editing, tiles under the cursor's re-tiling area take fresh frames;
// in play they keep theirs.
TEST(RetileUnderCursor, OnlyWhileEditingInTheEditorScene) {
  const pk::KindDesc* area = kinds::cursor_mask.get();
  if (!area) GTEST_SKIP() << "the editor cursor's re-tiling area is not in the game yet";
  for (double editing : {1.0, 0.0}) {
    SCOPED_TRACE(editing);
    test::TestWorld t;
    pk::World& w = t.world;
    pk::SceneDef s;
    s.name = "rm_editor";
    s.width = 640;
    s.height = 320;
    w.add_scene(s);
    w.start("rm_editor");
    w.create<levelmanager>(0, 0)->editor = editing;
    ground* a = w.create<ground>(160, 160);
    w.create<ground>(176, 160);
    // A fresh frame would be 1 because of the tile on the right, so starting from 0 tells a
    // re-tiled tile from one that kept its frame.
    a->image_index = 0;
    pk::Instance* m = w.create(*area, 162, 162);
    ASSERT_NE(m, nullptr);
    // Written again after creation, so the area starts the frame at 162, 162, just inside the
    // first tile, even if creating it moved it.
    m->x = 162;
    m->y = 162;
    t.run(1);
    EXPECT_EQ(a->image_index, editing == 1 ? 1 : 0);
  }
}

}  // namespace
}  // namespace pelko
