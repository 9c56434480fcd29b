// Ground tiles: sheets by stage and theme, digging, overlapping tiles,
// underground frames and mining.
#include "terrain/ground.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets.h"
#include "engine/files.h"
#include "entities/fireball.h"
#include "entities/physicsparent.h"
#include "game/kind_refs.h"
#include "player/pelko.h"
#include "support/test_world.h"
#include "terrain/ground2.h"
#include "terrain/ground_sheets.h"

namespace pelko {
namespace {

struct GroundTest : ::testing::Test {
  test::TestWorld t;
  // Bound to `t`, so it must be declared after it.
  pk::World& w = t.world;
  void SetUp() override { t.empty_scene("rm_test", 2000, 320); }
  // A player whose collision box ends `gap` px left of the cell at
  // (cell_x, cell_y), level with it: the player's own mask decides its box.
  pelko* player_left_of(double cell_x, double cell_y, double gap) {
    auto* p = w.create<pelko>(0, 0);
    // Without gravity he stays where he is put while the frames run.
    p->gravity = 0;
    pk::Box b = p->box();
    EXPECT_TRUE(b.valid);
    // Moves him by the distance between his box and the wanted place, so his sprite's origin does
    // not matter. For a cell at 160 and a gap of 16 the box's right edge lands on 144.
    p->x += (cell_x - gap) - b.r;
    p->y += cell_y - b.t;
    return p;
  }
  // A player with a plain cell as his mask, for tests that need him beside or on a tile but not at
  // an exact gap.
  pelko* player(double x, double y) {
    auto* p = w.create<pelko>(x, y);
    p->sprite_index = test::cell_sprite();
    p->mask_index = test::cell_sprite();
    p->gravity = 0;
    return p;
  }
  void clear() {
    // Empties the world between the cases of one test, so that counts and reach are not upset by
    // the case before.
    for (pk::Instance* i : w.all(pk::Instance::desc())) i->destroy();
  }
  void press_at(double sx, double sy) {
    // The pointer is placed before the button goes down, so the press is seen at the new point.
    w.input.raw_pointer(sx, sy, sx, sy);
    w.input.raw_button(true);
  }
};

// The cases stand on both sides of each change of sheet: 6 and 7, 12 and 13, 22 and 23.
TEST_F(GroundTest, SheetFollowsTheStage) {
  struct Case {
    double nivel;
    const char* sheet;
  } cases[] = {{0, "spr_ground"},         {6, "spr_ground"},         {7, "spr_ground_stage2"},
               {12, "spr_ground_stage2"}, {13, "spr_ground_stage3"}, {22, "spr_ground_stage3"},
               {23, "spr_ground_stage4"}, {30, "spr_ground_stage4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nivel);
    global.nivel = c.nivel;
    ground* g = w.create<ground>(160, 160);
    t.run(1);
    EXPECT_EQ(g->sprite_index.get()->name, c.sheet);
    g->destroy();
  }
}

TEST_F(GroundTest, SheetIsCheckedEverySixtyFrames) {
  global.nivel = 0;
  ground* g = w.create<ground>(160, 160);
  t.run(1);
  global.nivel = 13;
  // The sheet was checked in the first frame, so the next check falls in frame 61. After 1 + 59
  // frames the old sheet still shows; one more brings the new one.
  t.run(59);
  EXPECT_EQ(g->sprite_index.get()->name, "spr_ground");
  t.run(1);
  EXPECT_EQ(g->sprite_index.get()->name, "spr_ground_stage3");
}

TEST_F(GroundTest, UndergroundSheetByThemeInsideTheWidenedView) {
  // With the camera at x 200 the themed sheet reaches from 140, 60 px left of the view, to 584,
  // and down to y 216. One pixel further, at 139, 585 or 217, the plain sheet is used, as it is
  // for a background without a theme.
  struct Case {
    const char* background;
    double x, y;
    const char* sheet;
  } cases[] = {
      {"bg_snow", 300, 100, "spr_ground2_snow"},
      {"bg_snow", 140, 100, "spr_ground2_snow"},
      {"bg_snow", 139, 100, "spr_ground2"},
      {"bg_snow", 584, 100, "spr_ground2_snow"},
      {"bg_snow", 585, 100, "spr_ground2"},
      {"bg_snow", 300, 216, "spr_ground2_snow"},
      {"bg_snow", 300, 217, "spr_ground2"},
      {"bg_castle", 300, 0, "spr_ground2_castle"},
      {"bg_underwater", 300, 50, "spr_ground2_underwater"},
      {"bg_ghost_house", 300, 50, "spr_ground2_ghost_house"},
      {"", 300, 50, "spr_ground2"},
      {"bg_nothing", 300, 50, "spr_ground2"},
  };
  w.camera.x = 200;
  w.camera.y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.background << " " << c.x << "," << c.y);
    // The background is set before the tile is made, because the sheet is read right after
    // creation with no frame run.
    w.backgrounds[0].picture = c.background;
    ground2* g = w.create<ground2>(c.x, c.y);
    EXPECT_EQ(g->sprite_index.get()->name, c.sheet);
    g->destroy();
  }
}

TEST_F(GroundTest, UndergroundFrameByTheCellsAbove) {
  // The frame follows the unbroken run of cells above y 100, at 84, 68 and 52: one gives frame 1,
  // two give 2, three give 5. A gap ends the run, so 68 alone gives 0, and 36 does not count while
  // 52 is empty.
  struct Case {
    std::vector<double> above;  // heights of the cells already there
    double y;
    int frame;
  } cases[] = {
      {{}, 100, 0},           {{84}, 100, 1}, {{68, 84}, 100, 2},
      {{52, 68, 84}, 100, 5}, {{68}, 100, 0},  // nothing right above
      {{36, 68, 84}, 100, 2},                  // the cell three up is not there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    std::vector<pk::Instance*> made;
    for (double y : c.above) made.push_back(w.create<ground2>(64, y));
    ground2* g = w.create<ground2>(64, c.y);
    EXPECT_EQ(g->image_index, c.frame);
    g->destroy();
    for (auto* m : made) m->destroy();
  }
}

TEST_F(GroundTest, DiggingOpensATwentyCellShaftWithLavaBelow) {
  for (double tile_y : {96.0, 304.0}) {  // the second reaches far below the scene
    SCOPED_TRACE(tile_y);
    clear();
    global.herramienta = 2;
    player_left_of(160, tile_y, 0);
    ground* g = w.create<ground>(160, tile_y);
    int id = g->id;
    if (tile_y < 200) {  // on screen: by a pointer press
      press_at(165, tile_y + 5);
      t.run(1);
      // Released so that the button is not still down in the next pass.
      w.input.raw_button(false);
    } else {
      g->try_dig();
    }
    EXPECT_FALSE(w.exists(id));
    std::vector<ground2*> shaft = w.all<ground2>();
    ASSERT_EQ(shaft.size(), 20u);
    // Relies on the cells being listed from the top down: cell 3 lies 48 px under the tile's place
    // and shows frame 3. The first cell takes the place of the tile itself.
    for (int i = 0; i < 20; ++i) {
      EXPECT_DOUBLE_EQ(double(shaft[size_t(i)]->x), 160);
      EXPECT_DOUBLE_EQ(double(shaft[size_t(i)]->y), tile_y + 16 * i);
      EXPECT_EQ(shaft[size_t(i)]->image_index, i);
    }
    std::vector<lave_draw*> lava = w.all<lave_draw>();
    ASSERT_EQ(lava.size(), 1u);
    double below = lava[0]->y - tile_y;
    // The depth is checked as a range on the 16 px grid, level with one of the shaft cells 13 to
    // 18: 13 * 16 = 208 and 18 * 16 = 288.
    EXPECT_GE(below, 208);
    EXPECT_LE(below, 288);
    EXPECT_DOUBLE_EQ(std::fmod(below, 16), 0);
    EXPECT_DOUBLE_EQ(lava[0]->depth, 10);
    EXPECT_DOUBLE_EQ(lava[0]->image_speed, 0.1);
  }
}

TEST_F(GroundTest, DiggingNeedsTheShootingToolAndThePlayerNear) {
  struct Case {
    double tool;
    double player_gap;  // px between the boxes; < 0: no player
    bool dug;
  } cases[] = {{2, 0, true},  {2, 16, true}, {2, 17, false}, {1, 0, false},
               {0, 0, false}, {3, 0, false}, {2, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool << " gap " << c.player_gap);
    clear();
    global.herramienta = c.tool;
    if (c.player_gap >= 0) player_left_of(160, 96, c.player_gap);
    ground* g = w.create<ground>(160, 96);
    int id = g->id;
    press_at(170, 100);
    t.run(1);
    w.input.raw_button(false);
    t.run(1);
    EXPECT_EQ(!w.exists(id), c.dug);
    EXPECT_EQ(w.count(ground2::desc()), c.dug ? 20 : 0);
  }
}

TEST_F(GroundTest, APressBesideTheTileDoesNotDig) {
  global.herramienta = 2;
  player(144, 96);
  ground* g = w.create<ground>(160, 96);
  // The tile covers x 160 to 175, so 176 is the first pixel beside it. Tool and player would both
  // allow the dig, which leaves the pointer as the only reason for none.
  press_at(176, 100);
  t.run(1);
  EXPECT_TRUE(g->alive());
}

TEST_F(GroundTest, APickaxeDigsWhenItExists) {
  const pk::KindDesc* pico = &PICO::desc();
  if (!pico) GTEST_SKIP() << "the pickaxe is not in the game yet";
  global.herramienta = 2;
  player(144, 96);
  ground* g = w.create<ground>(160, 96);
  int id = g->id;
  // Placed over the tile with no button pressed, so the dig has to come from the pickaxe itself.
  w.create(*pico, 162, 98);
  t.run(1);
  EXPECT_FALSE(w.exists(id));
}

TEST_F(GroundTest, OfTwoOverlappingTilesTheLowerGoes) {
  ground* upper = w.create<ground>(160, 160);
  // Overlaps the upper tile by 8 px in the same column. The pair at y 100 overlaps by 8 px
  // sideways, and at equal heights neither is the lower, so both stay.
  ground* lower = w.create<ground>(160, 168);
  ground* beside = w.create<ground>(168, 100);
  ground* beside2 = w.create<ground>(176, 100);
  int lower_id = lower->id;
  t.run(1);
  EXPECT_TRUE(upper->alive());
  EXPECT_FALSE(w.exists(lower_id));
  EXPECT_TRUE(beside->alive());
  EXPECT_TRUE(beside2->alive());
}

TEST_F(GroundTest, TouchingTheUndergroundResetsItsFrame) {
  ground2* g = w.create<ground2>(160, 160);
  g->image_index = 7;
  // His cell spans y 150 to 165 and so overlaps the top of the tile at 160.
  player(170, 150);
  t.run(1);
  EXPECT_EQ(g->image_index, 0);
}

struct MiningTest : GroundTest {
  std::string dir;
  void SetUp() override {
    GroundTest::SetUp();
    // The test's name is part of the path, so tests do not share a store. The closing slash
    // matters, because file names are appended to it directly.
    dir = testing::TempDir() + "pelko_mining_" +
          testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    global.directorio = dir;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(MiningTest, EachHitWearsByTheUpgradeLevel) {
  // A hit takes 2 plus half of lenar from a vida of 100: lenar 0 leaves 98, 2 leaves 97, 4 leaves
  // 96. Reach is the same as for digging, so at a gap of 17 nothing is worn.
  struct Case {
    double lenar;
    double gap;
    double vida_after;
  } cases[] = {{0, 0, 98}, {2, 0, 97}, {4, 16, 96}, {2, 17, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lenar " << c.lenar << " gap " << c.gap);
    clear();
    global.lenar = c.lenar;
    player_left_of(160, 160, c.gap);
    ground2* g = w.create<ground2>(160, 160);
    g->user(1);
    EXPECT_DOUBLE_EQ(g->vida, c.vida_after);
  }
}

TEST_F(MiningTest, MinedOutAfterVidaDropsBelowZero) {
  global.lenar = 2;  // 3 per hit: 34 hits to go below 0
  {
    // The block closes the stream, so the file is fully written before the last hit reads it.
    std::ofstream f(dir + "recursos2.ini");
    f << "[Recursos]\nsmiles_kill=7\n";
  }
  player(144, 160);
  ground2* g = w.create<ground2>(160, 160);
  int id = g->id;
  // 33 hits take 99 and leave 1. The next one brings it to -2 and removes the cell, which also
  // loads the kill count from the store.
  for (int i = 0; i < 33; ++i) g->user(1);
  EXPECT_TRUE(w.exists(id));
  EXPECT_DOUBLE_EQ(g->vida, 1);
  g->user(1);
  EXPECT_FALSE(w.exists(id));
  EXPECT_DOUBLE_EQ(global.smiles_kill, 7);
}

TEST_F(MiningTest, AMissingKillCountIsWrittenAsZero) {
  // A value other than 0, to show that the count in memory is overwritten when the store has none.
  global.smiles_kill = 12;
  player(144, 160);
  ground2* g = w.create<ground2>(160, 160);
  // A vida of 0 is not yet mined out; the next hit takes it below.
  g->vida = 0;
  g->user(1);
  EXPECT_FALSE(g->alive());
  EXPECT_DOUBLE_EQ(global.smiles_kill, 0);
  pk::Ini store;
  ASSERT_TRUE(store.open(dir + "recursos2.ini"));
  EXPECT_TRUE(store.key_exists("Recursos", "smiles_kill"));
  // The fallback of -1 tells a stored 0 from a key that is not there.
  EXPECT_DOUBLE_EQ(store.read_real("Recursos", "smiles_kill", -1), 0);
}

// A store that is there but cannot be read is neither replaced nor taken as
// an empty one: the kill count keeps its value and the player is told.
TEST_F(MiningTest, AnUnreadableStoreIsLeftAlone) {
  // A directory under the store's name exists but cannot be read as a file.
  std::filesystem::create_directories(dir + "recursos2.ini");
  global.smiles_kill = 12;
  player(144, 160);
  ground2* g = w.create<ground2>(160, 160);
  g->vida = 0;
  testing::internal::CaptureStderr();
  g->user(1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(g->alive());
  EXPECT_DOUBLE_EQ(global.smiles_kill, 12);
  EXPECT_NE(err.find("recursos2.ini"), std::string::npos) << err;
  // Still a directory, so nothing was written in its place.
  EXPECT_TRUE(std::filesystem::is_directory(dir + "recursos2.ini"));
}

}  // namespace
}  // namespace pelko
