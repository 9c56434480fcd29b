// Only what lies near the camera stays awake: the region from the camera's
// corner less 32, 484 wide and 416 tall.
#include <gtest/gtest.h>

#include <algorithm>

#include "stand_ins.h"

namespace pelko::test {
namespace {

struct Region {
  double l, t, r, b;
  bool holds(const pk::Instance& i) const {
    pk::Box bx = i.box();
    return bx.l <= r && bx.r > l && bx.t <= b && bx.b > t;
  }
};

Region wake_region(const pk::World& w) {
  double l = w.camera.x - 32, t = w.camera.y - 32;
  return {l, t, l + 484, t + 416};
}

struct Tiles {
  std::vector<int> ids;
};

// A row of ground tiles every 16 pixels along a long level, two rows deep.
Tiles lay_ground(pk::World& w, double width) {
  Tiles t;
  for (double x = 0; x < width; x += 16)
    for (double y : {400.0, 780.0}) t.ids.push_back(w.create<ground>(x, y)->id);
  return t;
}

// Moves the player and the camera together, as a level start would.
void teleport(LevelScene& s, double px, double py) {
  // A floor under the new place, so the player stands still there.
  for (double fx = px - 32; fx <= px + 32; fx += 16) s.w().create<solid>(fx, py + 32);
  s.player()->x = px;
  s.player()->y = py;
  s.player()->vspeed = 0;
  s.lm->x = px;
  s.lm->y = py;
  pk::Camera& c = s.w().camera;
  c.x = std::clamp(px - 192, 0.0, s.w().scene_width - c.w);
  c.y = std::clamp(py - 108, 0.0, s.w().scene_height - c.h);
}

void expect_only_region_awake(LevelScene& s, const Tiles& t, const char* when) {
  Region r = wake_region(s.w());
  int awake = 0;
  for (int id : t.ids) {
    pk::Instance* i = s.w().find_any(id);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->active(), r.holds(*i)) << when << ": tile at " << double(i->x) << ","
                                        << double(i->y) << " camera " << s.w().camera.x;
    awake += i->active();
  }
  EXPECT_GT(awake, 0) << when;
}

TEST(Activation, KeepsOnlyTheCameraRegionAwake) {
  LevelScene s(true, 200, 300, 6000, 800);
  Tiles t = lay_ground(s.w(), 6000);
  s.run(2);
  expect_only_region_awake(s, t, "at the start");
  // Walk the player (and so the camera) across the level, in jumps and steps.
  for (double px : {1000.0, 1013.0, 1040.0, 3000.0, 2990.0, 5900.0, 150.0}) {
    teleport(s, px, 500);
    s.run(2);
    expect_only_region_awake(s, t, "after moving");
  }
}

TEST(Activation, NewAndMovedTilesFallAsleepOutsideTheRegion) {
  LevelScene s(true, 200, 300, 6000, 800);
  Tiles t = lay_ground(s.w(), 800);
  s.run(2);
  // Created far away during play, and carried out of the region while awake.
  pk::Instance* far = s.w().create<ground>(4000, 400);
  pk::Instance* carried = s.w().find_any(t.ids[0]);
  ASSERT_TRUE(carried->active());
  carried->x = 5000;
  int far_id = far->id;
  s.run(1);
  EXPECT_FALSE(s.w().find_any(far_id)->active());
  EXPECT_FALSE(carried->active());
  // Brought back near the camera, it wakes again.
  carried->x = 100;
  s.run(1);
  EXPECT_TRUE(carried->active());
}

TEST(Activation, AfterSomeoneWakesEverythingTheRegionRuleHoldsAgain) {
  LevelScene s(true, 200, 300, 6000, 800);
  Tiles t = lay_ground(s.w(), 6000);
  s.run(2);
  s.w().activate_all();  // as the start banner does
  s.run(1);
  expect_only_region_awake(s, t, "after everything was woken");
}

TEST(Activation, NopauseKeepsEveryTileAwakeUntilItEnds) {
  LevelScene s(true, 200, 300, 6000, 800);
  Tiles t = lay_ground(s.w(), 6000);
  s.run(2);
  s.lm->nopause = 1;
  s.run(2);
  for (int id : t.ids) ASSERT_TRUE(s.w().find_any(id)->active());
  s.lm->nopause = 0;
  s.run(1);
  expect_only_region_awake(s, t, "after nopause");
}

TEST(Activation, OtherKindsAreWokenInTheRegionButNeverPutToSleep) {
  LevelScene s(true, 200, 300, 6000, 800);
  pk::Instance* near = s.w().create(bystander::desc(), 300, 300);
  pk::Instance* far = s.w().create(bystander::desc(), 4000, 300);
  s.w().set_active(near, false);
  s.run(1);
  EXPECT_TRUE(near->active());
  EXPECT_TRUE(far->active());
}

}  // namespace
}  // namespace pelko::test
