// The star power: defeats on touch climbing the combo scale, passes trees by,
// and ends in mercy time.
#include "entities/effects.h"
#include "entities/grinder.h"
#include "entities/muncher.h"
#include "entities/wispel.h"
#include "fixture.h"
#include "player/deadpelko.h"

namespace pelko::test {
namespace {

// Checks the star's whole life: its chain of defeats, the enemies it spares, its timing and its
// trail. Each test puts an invincibility object on the player and steps the world; the player's
// invincible field then tells the phase, -1 under the star, 1 in the mercy time after it and 0 at
// the end.
class Star : public EnemyLevel {};

TEST_F(Star, DefeatsInARowClimbTheScaleToAnExtraLife) {
  floor(0, 800);
  pelko* p = player(300);
  make<invincibility>(p->x, p->y);
  step(1);
  // Nine ghosts at the player: one frame of the star meets them all.
  for (int i = 0; i < 9; ++i) make<wispel>(300, kFloor - 16);
  step(1);
  EXPECT_EQ(count<wispel>(), 0);
  EXPECT_EQ(corpses(), 9);
  EXPECT_EQ(global.score, 200 + 400 + 800 + 1000 + 2000 + 4000 + 8000);
  EXPECT_EQ(global.liveleves, 2) << "the eighth and the ninth give a life each";
  // The star counts its defeats itself, and goes on counting past the seventh, where points give
  // way to lives.
  EXPECT_EQ(w.first<invincibility>()->hitpoint, 9);
}

TEST_F(Star, PassesTreesByAndBitesBack) {
  floor(0, 800);
  pelko* p = player(300);
  make<invincibility>(p->x, p->y);
  grinder* g = make<grinder>(300, kFloor - 16);
  muncher* m = make<muncher>(300, kFloor - 16);
  // The ids are read before the step, as the muncher does not outlive it.
  int tree = g->id, plant = m->id;
  step(2);
  EXPECT_TRUE(w.exists(tree));
  EXPECT_FALSE(w.exists(plant)) << "even a hard plant falls to the star";
  EXPECT_EQ(p->invincible, -1);
  EXPECT_EQ(p->vspeed, 0) << "touching enemies does not hurt";
}

TEST_F(Star, EndsAfterSixHundredFramesThenBlinksForAHundredTwenty) {
  floor(0, 800);
  pelko* p = player(300);
  make<invincibility>(p->x, p->y);
  int flashes = 0;
  // 599 steps stop one short of the end, so the single step below is the 600th and must remove the
  // star.
  for (int f = 0; f < 599; ++f) {
    step(1);
    ASSERT_EQ(p->invincible, -1);
    if (p->isflashing == 1) ++flashes;
  }
  EXPECT_GT(flashes, 250);
  step(1);
  EXPECT_EQ(count<invincibility>(), 0);
  EXPECT_EQ(p->invincible, 1);
  EXPECT_EQ(p->isflashing, 0);
  // The same edge for the mercy time: still 1 after 119 steps, 0 after the 120th.
  step(119);
  EXPECT_EQ(p->invincible, 1);
  step(1);
  EXPECT_EQ(p->invincible, 0);
}

TEST_F(Star, LeavesASparkleTrail) {
  floor(0, 800);
  pelko* p = player(300);
  make<invincibility>(p->x, p->y);
  step(2);
  EXPECT_GE(count<sparkletrail>(), 1);
}

}  // namespace
}  // namespace pelko::test
