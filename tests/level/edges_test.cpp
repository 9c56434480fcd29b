// Screen edges, the camera anchor, the Space key during the first frames.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.h"
#include "level/reserveitem.h"
#include "stand_ins.h"

namespace pelko::test {
namespace {

TEST(ScreenEdges, PlayerStopsFiveInsideTheCameraWithNoSpeedTowardsTheEdge) {
  struct Case {
    double start_x, speed, want_x, want_speed;
  } cases[] = {
      {20, -3, 5, 0},    // pushed against the left edge
      {8, -0.5, 5, 0},   // slowly into it
      {360, 3, 379, 0},  // the right edge of a one-screen level
      {20, 2, 0, 2},     // moving away keeps its speed (x checked loosely)
  };
  for (const Case& c : cases) {
    LevelScene s(true, c.start_x, 300, 384, 216 * 2);
    s.run(4);  // past the barrier
    for (int f = 0; f < 60; ++f) {
      s.player()->hspeed = c.speed;
      s.run(1);
    }
    pelko* p = s.player();
    EXPECT_EQ(s.w().camera.x, 0);
    if (c.want_x != 0) {
      EXPECT_EQ(double(p->x), c.want_x) << "from " << c.start_x;
    }
    if (c.want_speed == 0) {
      EXPECT_EQ(p->hspeed, 0) << "from " << c.start_x;
    } else {
      EXPECT_GT(p->hspeed, 0) << "moving away is not stopped, from " << c.start_x;
    }
    EXPECT_GE(double(p->x), 5);
    EXPECT_LE(double(p->x), 379);
  }
}

TEST(ScreenEdges, StandingExactlyOnAnEdgeStopsTheSpeedTowardsIt) {
  struct Case {
    double x, speed, want_speed;
  } cases[] = {
      {5, -2, 0},    // on the left edge, moving into it
      {379, 2, 0},   // on the right edge, moving into it
      {5, 2, 2},     // on the left edge, moving away
      {379, -2, -2}, // on the right edge, moving away
  };
  for (const Case& c : cases) {
    LevelScene s(true, 100, 300, 384, 432);
    s.run(4);
    ASSERT_EQ(s.w().camera.x, 0);
    s.player()->x = c.x;
    s.player()->hspeed = c.speed;
    s.lm->on_end_step();
    EXPECT_EQ(double(s.player()->x), c.x) << "at " << c.x;
    EXPECT_EQ(s.player()->hspeed, c.want_speed) << "at " << c.x << " speed " << c.speed;
  }
}

TEST(ScreenEdges, ASlideThePlayerRidesIsHeldWithHim) {
  const pk::KindDesc& sk = slider_kind();
  LevelScene s(true, 40, 300, 384, 432);
  s.run(4);
  // A slide lasts while Down is held.
  s.w().input.raw_key(int(global.abajo), true);
  int slide_id = s.w().create(sk, 40, 300)->id;
  for (int f = 0; f < 30; ++f) {
    pk::Instance* slide = s.w().find(slide_id);
    ASSERT_NE(slide, nullptr);
    slide->hspeed = -3;
    s.player()->hspeed = -3;
    s.player()->x = slide->x;  // the slide carries the player
    s.run(1);
  }
  ASSERT_NE(s.w().find(slide_id), nullptr);
  EXPECT_EQ(double(s.player()->x), 5);
  EXPECT_EQ(double(s.w().find(slide_id)->x), 5);
}

TEST(ScreenEdges, NotHeldDuringTheBarrierFrames) {
  LevelScene s(true, 6, 300, 384, 432);
  s.player()->hspeed = -3;
  s.run(2);
  EXPECT_LT(double(s.player()->x), 5) << "the edges wait for the barrier to lift";
  EXPECT_EQ(s.lm->barrier, 1);
  s.run(1);
  EXPECT_EQ(s.lm->barrier, 0);
}

TEST(ScreenEdges, SpaceDropsTheReserveOnlyAfterTheBarrier) {
  LevelScene s(true);
  global.reserveitem = 3;
  s.tw.input.raw_key(32, true);
  s.run(1);
  s.tw.input.raw_key(32, false);
  s.run(1);
  EXPECT_EQ(global.reserveitem, 3) << "Space does nothing in the first 3 frames";
  s.run(3);
  s.tw.input.raw_key(32, true);
  s.run(1);
  EXPECT_EQ(global.reserveitem, 0);
  EXPECT_EQ(s.w().count(reserveitem::desc()), 1);
  pk::Instance* item = s.w().first<reserveitem>();
  EXPECT_EQ(double(item->x), s.w().camera.x + 184);
  EXPECT_EQ(double(item->y), s.w().camera.y + 8);
}

TEST(CameraAnchor, FollowsThePlayerRoundedToWholePixels) {
  LevelScene s(true, 700.6, 300.4);
  s.run(1);
  EXPECT_EQ(double(s.lm->x), std::round(double(s.player()->x)));
  EXPECT_EQ(double(s.lm->y), std::round(double(s.player()->y)));
  EXPECT_EQ(s.w().camera.follow, s.lm->id);
  // The camera keeps the anchor within 8 pixels of its middle.
  double mid = s.w().camera.x + 192;
  EXPECT_LE(std::fabs(double(s.lm->x) - mid), 8);
}

TEST(CameraAnchor, PicksUpAPlayerCreatedLaterAndLetsGoOfASleepingOne) {
  LevelScene s(false, 300, 300);
  s.run(3);
  pk::Instance* p = s.w().create(pelko::desc(), 900, 250);
  s.run(1);
  EXPECT_EQ(double(s.lm->x), 900);
  s.w().set_active(p, false);  // asleep counts as absent: the anchor stays
  p->x = 1200;
  s.run(1);
  EXPECT_EQ(double(s.lm->x), 900);
  s.w().set_active(p, true);
  s.run(1);
  EXPECT_EQ(double(s.lm->x), 1200);
}

TEST(CameraAnchor, AutoscrollMarkerLeadsWhileThePlayerLives) {
  const pk::KindDesc& marker_kind = autoscroll_kind();
  const pk::KindDesc& figure_kind = editor_figure_kind();
  LevelScene s(true, 300, 300);
  pk::Instance* marker = s.w().create(marker_kind, 640.4, 280);
  s.run(1);
  // The marker may move on its own (it scrolls at half a pixel a frame); the
  // anchor stands on it, rounded to the pixel.
  EXPECT_EQ(double(s.lm->x), std::round(double(marker->x)));
  EXPECT_EQ(double(s.lm->y), 280);
  // Without a player the follow target leads, and the camera moves at most 4
  // pixels a frame towards it.
  pk::Instance* figure = s.w().create(figure_kind, 1500, 300);
  s.player()->destroy();
  s.run(1);
  EXPECT_EQ(s.lm->follow, figure->id);
  EXPECT_EQ(double(s.lm->x), 1500);
  double before = s.w().camera.x;
  s.run(1);
  EXPECT_EQ(s.w().camera.x - before, 4);
  (void)marker;
}

TEST(CameraAnchor, StaysWhereItWasWithoutPlayerOrTarget) {
  LevelScene s(true, 700, 300);
  s.run(1);
  s.player()->destroy();
  s.run(5);
  EXPECT_EQ(double(s.lm->x), 700);
  EXPECT_EQ(s.lm->follow, 0);
}

}  // namespace
}  // namespace pelko::test
