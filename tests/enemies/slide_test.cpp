// The slide down a slope.
#include "entities/wispel.h"
#include "fixture.h"
#include "player/slider.h"

namespace pelko::test {
namespace {

// Checks how a slide takes over the player, slows, ends and scores. The fixture's start() lays the
// floor, holds the down key and makes the slider at the player with a given speed; the tests then
// step the world. Where the slider is expected to end, its id is kept and looked up in the world,
// since the pointer must not be used once the object is gone.
class Slide : public EnemyLevel {
 public:
  pelko* p = nullptr;
  slider* start(double speed) {
    floor(0, 1200);
    p = player(300);
    step(1);
    hold(global.abajo);
    slider* s = make<slider>(p->x, p->y);
    s->hspeed = speed;
    return s;
  }
};

TEST_F(Slide, ItTakesTheControlsAndGivesThemBackWhenDownIsLetGo) {
  slider* s = start(2);
  int id = s->id;
  EXPECT_EQ(p->disablecontrols, 1);
  EXPECT_EQ(p->invincible, 1);
  step(3);
  EXPECT_TRUE(w.exists(id));
  EXPECT_NEAR(p->hspeed, s->hspeed, 0.1 + 1e-9) << "it carries him (less this frame's rub)";
  let_go(global.abajo);
  step(1);
  EXPECT_FALSE(w.exists(id));
  EXPECT_EQ(p->disablecontrols, 0);
  EXPECT_EQ(p->invincible, 0);
  EXPECT_EQ(p->skidnow, 0);
}

TEST_F(Slide, OnFlatGroundItSlowsAndEnds) {
  slider* s = start(1);
  int id = s->id;
  int frames = 0;
  while (w.exists(id) && frames < 40) {
    step(1);
    ++frames;
  }
  EXPECT_FALSE(w.exists(id));
  EXPECT_NEAR(frames, 10, 1) << "0.1 a frame from 1";
}

TEST_F(Slide, AWallEndsIt) {
  slider* s = start(2);
  // Four cells, at kFloor - 64, - 48, - 32 and - 16, stand 16 to the right of the player's start.
  for (double y = kFloor - 64; y < kFloor; y += 16) cell(316, y);
  int id = s->id;
  step(20);
  EXPECT_FALSE(w.exists(id));
}

TEST_F(Slide, ARowOfEnemiesGivesRisingScores) {
  slider* s = start(3);
  for (double x : {340.0, 380.0, 420.0}) {
    wispel* g = make<wispel>(x, kFloor - 16);
    g->hardness = 0;  // a ghost is too hard for a slide; these are not
  }
  for (int f = 0; f < 60 && w.count(wispel::desc()) > 0; ++f) {
    // Left to slow by 0.1 a frame, a speed of 3 would carry him about 45 pixels, short of the
    // ghost at 420.
    s->hspeed = 3;
    step(1);
  }
  EXPECT_EQ(w.count(wispel::desc()), 0);
  EXPECT_EQ(global.score, 200 + 400 + 800);
}

}  // namespace
}  // namespace pelko::test
