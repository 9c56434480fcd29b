// The shared movement of entities, exercised with a small walker kind that
// exists only here.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/mathx.h"
#include "entities/physicsparent.h"
#include "level/levelmanager.h"
#include "support/test_world.h"
#include "terrain/blockparent.h"
#include "game/families.h"

namespace pelko {

// Walks at 1 px per frame and otherwise leaves everything to the base.
class test_walker : public physicsparent {
  PK_KIND(test_walker, physicsparent)

 public:
  void on_create() override {
    sprite_index = test::cell_sprite();
    hspeed = 1;
  }
};
PK_DEFINE_KIND(test_walker)

namespace {

struct PhysicsTest : ::testing::Test {
  test::TestWorld t;
  pk::World& w = t.world;
  void SetUp() override { t.empty_scene("rm_test", 2000, 600); }
  test_walker* walker(double x, double y, double hs = 0) {
    auto* k = w.create<test_walker>(x, y);
    k->hspeed = hs;
    return k;
  }
  solid* wall(double x, double y) { return w.create<solid>(x, y); }
  void set_editing(double on) {
    auto* lm = w.first<levelmanager>();
    if (!lm) lm = w.create<levelmanager>(0, 0);
    lm->editor = on;
  }
};

// The fall limit is set in the step; the frame then adds gravity once more.
TEST_F(PhysicsTest, FallsAtMostFourPerFrameAndLandsOnAOneTileFloor) {
  for (double start : {0.0, 0.3, 0.5, 0.95}) {
    SCOPED_TRACE(start);
    test_walker* k = walker(100, start);
    solid* floor = wall(100, 300);
    for (int i = 0; i < 120; ++i) {
      t.run(1);
      ASSERT_LE(k->y - k->yprevious, physicsparent::kFallAir + physicsparent::kGravityAir + 1e-9);
      ASSERT_LE(k->bbox_bottom(), 300) << "fell into the floor at frame " << i;
    }
    EXPECT_EQ(k->bbox_bottom(), 299);
    EXPECT_DOUBLE_EQ(k->gravity, 0);
    EXPECT_DOUBLE_EQ(k->vspeed, 0);
    k->destroy();
    floor->destroy();
  }
}

TEST_F(PhysicsTest, UnderWaterFallsAtMostPointFour) {
  w.backgrounds[0].picture = "bg_underwater";
  test_walker* k = walker(100, 0);
  k->vspeed = 3;
  k->physics_step();
  EXPECT_DOUBLE_EQ(k->swimming, 1);
  EXPECT_DOUBLE_EQ(k->gravity, physicsparent::kGravityWater);
  EXPECT_DOUBLE_EQ(k->vspeed, physicsparent::kFallWater);
  w.backgrounds[0].picture = "bg_ground";
  k->physics_step();
  EXPECT_DOUBLE_EQ(k->swimming, 0);
  EXPECT_DOUBLE_EQ(k->gravity, physicsparent::kGravityAir);
}

// A support whose top moved up since the last frame still catches an entity
// whose bottom is less than 5 px below the support's previous top.
TEST_F(PhysicsTest, SnapWindowFollowsTheSupportsPreviousTop) {
  struct Case {
    double previous_top;
    bool snaps;
  } cases[] = {{200, true}, {193, true}, {192.5, true}, {192, false}, {190, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.previous_top);
    solid* s = wall(100, 200);
    s->yprevious = c.previous_top;
    test_walker* k = walker(100, 182);  // bottom row 197; falls 4 this frame
    k->vspeed = 4;
    k->vertical_step();
    if (c.snaps)
      EXPECT_EQ(k->bbox_bottom(), 199);
    else
      EXPECT_EQ(k->bbox_bottom(), 197);
    k->destroy();
    s->destroy();
  }
}

TEST_F(PhysicsTest, NoSnapWhileEditing) {
  set_editing(1);
  wall(100, 200);
  test_walker* k = walker(100, 182);
  k->vspeed = 4;
  k->vertical_step();
  EXPECT_EQ(k->bbox_bottom(), 197);
}

// A wall reaching only into the bottom 4 rows of the box is a step, not a wall.
TEST_F(PhysicsTest, WallTurnIgnoresTheBottomFourRows) {
  struct Case {
    double wall_top;  // walker rows are 100..115
    double hs;
    bool turns;
  } cases[] = {
      {112, 1, false}, {111, 1, true}, {112, -1, false}, {111, -1, true},
      {86, 1, true},   {85, 1, false}, {86, -1, true},   {85, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "top " << c.wall_top << " hspeed " << c.hs);
    test_walker* k = walker(100, 100, c.hs);
    solid* s = wall(c.hs > 0 ? 116 : 84, c.wall_top);
    k->wall_turn();
    EXPECT_DOUBLE_EQ(k->hspeed, c.turns ? -c.hs : c.hs);
    EXPECT_DOUBLE_EQ(double(k->x), 100);
    k->destroy();
    s->destroy();
  }
}

TEST_F(PhysicsTest, OneWayGatesStopOneDirectionOnly) {
  struct Case {
    bool left_gate;
    double hs;
    bool turns;
  } cases[] = {{true, 1, true}, {true, -1, false}, {false, -1, true}, {false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.left_gate ? "left gate" : "right gate") << " " << c.hs);
    test_walker* k = walker(100, 100, c.hs);
    double gx = c.hs > 0 ? 116 : 84;
    pk::Instance* g = c.left_gate ? static_cast<pk::Instance*>(w.create<onewaygate_left>(gx, 100))
                                  : w.create<onewaygate_right>(gx, 100);
    g->sprite_index = test::cell_sprite();
    k->wall_turn();
    EXPECT_DOUBLE_EQ(k->hspeed, c.turns ? -c.hs : c.hs);
    k->destroy();
    g->destroy();
  }
}

TEST_F(PhysicsTest, PushedOutOfTheWallItRanInto) {
  test_walker* k = walker(103, 100, 1);  // columns 103..118 overlap the wall at 116
  wall(116, 100);
  k->wall_turn();
  EXPECT_DOUBLE_EQ(k->hspeed, -1);
  EXPECT_DOUBLE_EQ(double(k->x), 100);
}

TEST_F(PhysicsTest, BetweenTwoWallsReversesEveryFrame) {
  wall(84, 100);
  wall(116, 100);
  test_walker* k = walker(100, 100, 1);
  wall(100, 116);  // floor
  double last = k->hspeed;
  for (int i = 0; i < 8; ++i) {
    t.run(1);
    EXPECT_DOUBLE_EQ(k->hspeed, -last) << "frame " << i;
    last = k->hspeed;
    EXPECT_GE(double(k->x), 99);
    EXPECT_LE(double(k->x), 101);
  }
}

TEST_F(PhysicsTest, CeilingStopsTheRise) {
  struct Case {
    double ceiling_bottom_gap;  // free rows between the ceiling and the top
    bool bottom_gate;
    bool stops;
  } cases[] = {{0, false, true}, {2, false, true}, {3, false, false}, {1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ceiling_bottom_gap << (c.bottom_gate ? " gate" : ""));
    test_walker* k = walker(100, 100);
    k->vspeed = -2;
    double cy = 100 - 16 - c.ceiling_bottom_gap;
    pk::Instance* ceil = c.bottom_gate
                             ? static_cast<pk::Instance*>(w.create<onewaygate_bottom>(100, cy))
                             : wall(100, cy);
    ceil->sprite_index = test::cell_sprite();
    k->vertical_step();
    EXPECT_DOUBLE_EQ(k->vspeed, c.stops ? 0 : -2);
    k->destroy();
    ceil->destroy();
  }
}

TEST_F(PhysicsTest, RemovedBelowTheSceneOnlyInPlay) {
  struct Case {
    double top;
    double editor;
    bool removed;
  } cases[] = {{616, 0, false}, {617, 0, true}, {700, 0, true}, {617, 1, false}, {900, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "top " << c.top << " editor " << c.editor);
    set_editing(c.editor);
    test_walker* k = walker(100, c.top);
    int id = k->id;
    k->vertical_step();
    EXPECT_EQ(!w.exists(id), c.removed);
    if (w.exists(id)) k->destroy();
  }
}

TEST_F(PhysicsTest, ABumpedBlockPopsWhatTouchesIt) {
  for (double block_speed : {-2.0, 0.0}) {
    SCOPED_TRACE(block_speed);
    test_walker* k = walker(100, 100);
    auto* b = w.create<blockparent>(100, 115);
    b->sprite_index = test::cell_sprite();
    b->vspeed = block_speed;
    b->gravity = 0;
    t.run(1);
    EXPECT_EQ(k->vspeed == physicsparent::kPopSpeed, block_speed < 0);
    k->destroy();
    b->destroy();
  }
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// A walker on a floor of ground tiles turns at a wall two tiles high, walks
// back, drops off the floor's end and lands on the ground below.
TEST(PhysicsOnGround, WalksTurnsAndDropsOntoLowerGround) {
  test::TestWorld t;
  t.empty_scene("rm_test", 640, 320);
  pk::World& w = t.world;
  for (int i = 4; i < 12; ++i) w.create("ground", 16.0 * i, 160);  // upper floor 64..191
  w.create("ground", 176, 144);                                    // wall on the floor
  w.create("ground", 176, 128);
  for (int i = 0; i < 20; ++i) w.create("ground", 16.0 * i, 288);  // lower floor
  int id = w.create<test_walker>(100, 143)->id;
  w.find_as<test_walker>(id)->hspeed = 1;
  bool turned = false;
  int frames = 0;
  for (; frames < 400; ++frames) {
    t.run(1);
    test_walker* k = w.find_as<test_walker>(id);
    ASSERT_NE(k, nullptr) << "lost at frame " << frames;
    if (k->hspeed < 0) turned = true;
    ASSERT_LE(k->bbox_right(), 175) << "walked into the wall at frame " << frames;
    if (k->bbox_bottom() > 200 && pk::feq(k->vspeed, 0) && pk::feq(k->gravity, 0)) break;
  }
  test_walker* k = w.find_as<test_walker>(id);
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(turned);
  EXPECT_LT(frames, 400);
  EXPECT_EQ(k->bbox_bottom(), 287);
  EXPECT_LT(double(k->x), 64);
  EXPECT_DOUBLE_EQ(k->hspeed, -1);
}

}  // namespace
}  // namespace pelko

namespace pelko {

// Ground rising to the right, one pixel per pixel, shaped exactly.
class test_slope : public slopeparent {
  PK_KIND(test_slope, slopeparent)

 public:
  void on_create() override {
    pk::Assets& a = test::shared_assets();
    const pk::Sprite* s = a.find_sprite("test_slope_up");
    if (!s) {
      pk::Sprite sp;
      sp.name = "test_slope_up";
      sp.w = sp.h = 16;
      sp.precise = true;
      pk::Image img(16, 16, 0);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if (y >= 15 - x) img.at(x, y) = 0xFF406030u;
      sp.frames.push_back(img);
      sp.build_masks();
      s = a.add_sprite(std::move(sp));
    }
    sprite_index = s;
  }
};
PK_DEFINE_KIND(test_slope)

namespace {

// A walker follows a slope between two floors 16 px apart smoothly, one
// pixel of height per pixel walked, both up and down.
TEST(PhysicsOnSlopes, FollowsASlopeUpAndDown) {
  struct Case {
    double x, y, hs;
    int bottom_at_end;
  } cases[] = {{40, 183, 1, 183}, {150, 168, -1, 199}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hs);
    test::TestWorld t;
    t.empty_scene("rm_test", 640, 320);
    pk::World& w = t.world;
    for (int i = 0; i < 14; ++i) w.create("ground", 16.0 * i, 200);  // lower floor
    w.create<test_slope>(96, 184);                                   // rises to the right
    for (int i = 7; i < 14; ++i) w.create("ground", 16.0 * i, 184);  // upper floor
    int id = w.create<test_walker>(c.x, c.y)->id;
    w.find_as<test_walker>(id)->hspeed = c.hs;
    t.run(2);
    double last_y = w.find_as<test_walker>(id)->y;
    for (int f = 0; f < 110; ++f) {
      t.run(1);
      auto* k = w.find_as<test_walker>(id);
      ASSERT_NE(k, nullptr);
      ASSERT_LE(std::fabs(k->y - last_y), 1.0 + 1e-9) << "jumped at frame " << f;
      last_y = k->y;
    }
    auto* k = w.find_as<test_walker>(id);
    EXPECT_EQ(k->bbox_bottom(), c.bottom_at_end);
    EXPECT_DOUBLE_EQ(k->gravity, 0);
  }
}

}  // namespace
}  // namespace pelko
