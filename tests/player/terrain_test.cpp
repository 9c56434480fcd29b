#include "fixture.h"
#include "terrain/climbs.h"
#include "terrain/slopes.h"

namespace pelko::test {
namespace {

// Flat floor at 400, a slope rising to the right over one cell at x 320, and
// a raised floor one cell higher from x 336 on.
class Slopes : public PlayerLevel {
 public:
  void SetUp() override {
    PlayerLevel::SetUp();
    floor(0, 1200);
    w.create<slope_r>(320, kFloor - 16);
    floor(336, 1200, kFloor - 16);
  }
};

TEST_F(Slopes, WalkingUpAndDownKeepsTheFeetOnTheGround) {
  pelko* p = player(250);
  hold(global.derecha);
  for (int i = 0; i < 150; ++i) {
    step(1);
    ASSERT_LT(p->state, 2) << "airborne going up, frame " << i;
    ASSERT_LE(p->bbox_bottom(), kFloor - 1);
  }
  EXPECT_GT(p->x, 400);
  EXPECT_DOUBLE_EQ(p->y, kFloor - 16 - 32);
  let_go(global.derecha);
  hold(global.izquierda);
  for (int i = 0; i < 150; ++i) {
    step(1);
    ASSERT_LT(p->state, 2) << "airborne going down, frame " << i;
  }
  EXPECT_LT(p->x, 300);
  EXPECT_DOUBLE_EQ(p->y, kFloor - 32);
}

TEST_F(Slopes, OnTheSlopeTheFeetFollowItsSurface) {
  pelko* p = player(250);
  hold(global.derecha);
  for (int i = 0; i < 150 && p->x < 340; ++i) {
    step(1);
    if (p->bbox_left() > 320 && p->bbox_right() < 336) {
      // The surface under the right edge of the box; this frame's move may
      // have carried the leading edge up to two pixels into it.
      double surface = kFloor - 16 + (15 - (p->bbox_right() - 320));
      EXPECT_GE(p->bbox_bottom() + 1, surface);
      EXPECT_LE(p->bbox_bottom() + 1, surface + 2);
    }
  }
}

TEST_F(Slopes, AFallingPlayerIsCaughtByTheSlope) {
  pelko* p = player(328, kFloor - 60);
  step(60);
  EXPECT_EQ(p->vspeed, 0);
  EXPECT_LT(p->state, 2);
  EXPECT_TRUE(w.in_rect(p->bbox_left(), p->bbox_bottom() + 1, p->bbox_right(), p->bbox_bottom() + 1,
                        slopeparent::desc(), true));
}

class Climbing : public PlayerLevel {
 public:
  void SetUp() override {
    PlayerLevel::SetUp();
    floor(0, 800);
    for (double y = kFloor - 96; y < kFloor; y += 16) w.create<vine>(296, y);
  }
};

TEST_F(Climbing, UpStartsAClimbAtOnePixelAFrame) {
  pelko* p = player(304);
  step(2);
  hold(global.arriba);
  step(4);
  ASSERT_EQ(p->state, 3);
  double y0 = p->y;
  step(10);
  EXPECT_DOUBLE_EQ(p->y, y0 - 10);
  EXPECT_EQ(p->gravity, 0);
  let_go(global.arriba);
  step(2);
  EXPECT_EQ(p->vspeed, 0);
  EXPECT_EQ(p->image_index, 2);  // still on the vine
  hold(global.derecha);
  step(1);
  EXPECT_EQ(p->hspeed, 1);
  EXPECT_EQ(p->direct, 1);
}

TEST_F(Climbing, JumpingOffLeavesTheClimb) {
  pelko* p = player(304);
  hold(global.arriba);
  step(30);
  let_go(global.arriba);
  ASSERT_EQ(p->state, 3);
  tap(global.saltar);
  EXPECT_EQ(p->state, 2);
  EXPECT_EQ(p->jumpnow, 1);
  EXPECT_NEAR(p->vspeed - p->gravity, -3.75, 1e-9);
}

TEST_F(Climbing, ClimbingDownOntoTheFloorStopsOnIt) {
  pelko* p = player(304);
  hold(global.arriba);
  step(30);
  let_go(global.arriba);
  hold(global.abajo);
  step(60);
  EXPECT_EQ(p->state, 0);
  EXPECT_DOUBLE_EQ(p->y, kFloor - 32);
}

TEST_F(Climbing, ClimbingPastTheTopEndsTheClimb) {
  pelko* p = player(304);
  hold(global.arriba);
  step(200);
  // Up held at the top keeps the player bobbing at the vine's top end.
  EXPECT_LE(p->bbox_bottom(), kFloor - 96 + 4);
  let_go(global.arriba);
  step(60);
  EXPECT_NE(p->state, 3);
  EXPECT_DOUBLE_EQ(p->y, kFloor - 32);  // fell back to the floor
}

TEST_F(Climbing, HoldingSomethingCannotClimb) {
  pelko* p = player(304);
  step(1);
  p->holding = 2;
  hold(global.arriba);
  step(5);
  EXPECT_NE(p->state, 3);
}

TEST_F(PlayerLevel, PunchingAClimbingNet) {
  floor(0, 800);
  for (double y = kFloor - 96; y < kFloor; y += 16) w.create<climb_net>(296, y);
  pelko* p = player(304);
  hold(global.arriba);
  step(10);
  let_go(global.arriba);
  ASSERT_EQ(p->state, 3);
  tap(global.lanzar_agarrar);
  EXPECT_EQ(p->netsmack, 1);
  step(2);
  EXPECT_EQ(p->netsmack, 0);
}

}  // namespace
}  // namespace pelko::test
