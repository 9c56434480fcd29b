// The ghosts, the beetle, the plant, the spikes and the tree.
#include "entities/grinder.h"
#include "entities/holdparent.h"
#include "entities/muncher.h"
#include "entities/pinchos.h"
#include "entities/rumbo_chase.h"
#include "entities/wispel.h"
#include "fixture.h"

namespace pelko::test {
namespace {

// Checks the ghosts, the beetle, the plant, the spikes and the tree, mostly for how each departs
// from the common enemy behaviour of walking, being stomped and hurting on touch. Several tests
// set the walk alarm by hand and expect no motion, which shows that the kind overrides the walk
// start. The spike tests share a helper that sets charging and smiles before creation, because the
// payment is settled while the spikes are being made.
class Placeable : public EnemyLevel {};

TEST_F(Placeable, AGhostDriftsOnlyWhileThePlayerLooksAway) {
  floor(0, 800);
  pelko* p = player(300);
  wispel* g = make<wispel>(400, 360);
  p->direct = 1;  // facing it
  step(60);
  EXPECT_EQ(g->hspeed, 0);
  EXPECT_EQ(g->movenow, 0);
  p->direct = -1;  // his back to it
  double top = 0;
  for (int f = 0; f < 120; ++f) {
    step(1);
    top = std::max(top, std::hypot(g->hspeed, g->vspeed));
  }
  EXPECT_EQ(g->movenow, 1);
  EXPECT_LT(g->hspeed, 0) << "after him";
  EXPECT_NEAR(top, 0.75, 1e-9);
  EXPECT_EQ(g->image_index, 1);
  p->direct = 1;
  // One frame passes after he turns round before the speed is sampled, so the difference measures
  // pure slowing. At 0.025 a frame, 0.75 would take 30 frames to reach rest.
  step(1);
  double s0 = std::hypot(g->hspeed, g->vspeed);
  step(1);
  EXPECT_NEAR(std::hypot(g->hspeed, g->vspeed), s0 - 0.025, 1e-6) << "slows to a stop";
}

TEST_F(Placeable, AGhostFloatsThroughWalls) {
  // Seven stacked cells, from y 300 to 396, form the wall. The ghost starts at 430 and has to get
  // past their left edge at 400.
  for (double y = 300; y < 400; y += 16) cell(400, y);
  pelko* p = player(300, 380);
  p->direct = -1;  // his back to the ghost behind the wall
  wispel* g = make<wispel>(430, 356);
  for (int f = 0; f < 90; ++f) {
    step(1);
    ASSERT_LE(g->hspeed, 0) << "no wall turns it back";
  }
  EXPECT_LT(double(g->x), 395) << "through the wall";
}

TEST_F(Placeable, TheChasingGhostIsHarmless) {
  floor(0, 800);
  pelko* p = player(300);
  // It is made right on top of the player, so contact begins at once and lasts through the chase.
  wispelO* g = make<wispelO>(300, kFloor - 16);
  int id = g->id;
  step(1);
  EXPECT_NEAR(std::hypot(g->hspeed, g->vspeed), 2, 1e-9) << "at its top speed from the start";
  for (int f = 0; f < 60; ++f) step(1);
  EXPECT_EQ(p->invincible, 0);
  EXPECT_TRUE(w.exists(id)) << "and cannot be stomped";
}

TEST_F(Placeable, ABeetleIsAShellAtOnce) {
  floor(0, 800);
  make<korrapod>(300, kFloor - 16);
  // No step has run yet, so the beetle turns into a shell within its own creation; the pointer
  // that make returns is therefore not kept.
  EXPECT_EQ(count<korrapod>(), 0);
  shell* s = w.first<shell>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(double(s->y), kFloor - 18);
  step(1);
  EXPECT_EQ(s->hardness, 1) << "the beetle's shell";
}

TEST_F(Placeable, ThePlantBitesIsStoodOnAndNeverWalks) {
  floor(0, 800);
  muncher* m = make<muncher>(300, kFloor - 16);
  // This alarm starts a plain enemy walking at the next step, so a speed of 0 later means that the
  // plant ignores it.
  m->alarm[enemyparent::walk_slot] = 1;
  pelko* p = player(302, kFloor - 16);
  step(30);
  EXPECT_EQ(m->hspeed, 0);
  EXPECT_EQ(double(m->y), kFloor - 16) << "it stands on the floor, not on itself";
  EXPECT_LT(p->bbox_bottom(), kFloor - 14) << "the player stands on it";
  pelko* q = player(318);
  (void)q;
  step(2);
  EXPECT_EQ(w.first<pelko>()->invincible, 1) << "a touch from the side bites";
}

// Spikes placed with charges on or off and `smiles` held: whether they stay.
bool place_spikes(Placeable& t, double cobrar, double smiles) {
  global.cobrar = cobrar;
  global.smile = smiles;
  // The pointer is null when the spikes remove themselves during creation, and the result rests on
  // that. The globals above must already be set by then.
  pinchos* s = t.make<pinchos>(300, Placeable::kFloor - 16);
  t.step(1);
  EXPECT_EQ(t.w.count(solid::desc()) > 0, s != nullptr) << "a wall while they stand";
  return s != nullptr;
}

TEST_F(Placeable, SpikesWithoutSmilesGoAndPayNothing) {
  EXPECT_FALSE(place_spikes(*this, 1, 2));
  EXPECT_EQ(global.smile, 2);
  EXPECT_EQ(store(), "") << "nothing paid, nothing written";
}

TEST_F(Placeable, SpikesPayThreeSmiles) {
  EXPECT_TRUE(place_spikes(*this, 1, 5));
  // The price is 3, so 5 leaves 2, while the 2 held in the test above is too little and stays
  // untouched.
  EXPECT_EQ(global.smile, 2);
  EXPECT_NE(store().find("smile=2"), std::string::npos) << store();
}

TEST_F(Placeable, SpikesAreFreeWithChargesOff) {
  EXPECT_TRUE(place_spikes(*this, 0, 0));
  EXPECT_EQ(store(), "");
}

TEST_F(Placeable, AChaserInSpikesWearsThemDown) {
  global.ataque = 1;
  pinchos* s = make<pinchos>(300, 300);
  int id = s->id;
  rumbo_chase* c = make<rumbo_chase>(308, 308);
  // Ample health keeps the chaser alive through the ten frames, in which it loses 3 in total and
  // ends at 97.
  c->heath = 100;
  for (int f = 0; f < 10; ++f) {
    // It is put back each frame because its own movement would carry it out of contact and spoil
    // the count.
    c->x = 308;
    c->y = 308;
    step(1);
  }
  EXPECT_NEAR(c->heath, 100 - 10 * 0.3, 1e-9);
  step(1);
  EXPECT_FALSE(w.exists(id)) << "ten frames of contact";
}

TEST_F(Placeable, TheTreeFollowsTheStageAndIsLeftAloneByBlocksAndPlayers) {
  struct Case {
    double stage, frame;
  } cases[] = {{1, 0}, {7, 1}, {13, 2}, {23, 0}};
  for (const Case& c : cases) {
    global.nivel = c.stage;
    grinder* g = make<grinder>(300, 300);
    step(1);
    EXPECT_EQ(g->image_index, c.frame);
    // Removing the tree keeps each stage's case apart from the next.
    g->destroy();
  }
  floor(0, 800);
  pelko* p = player(300);
  grinder* g = make<grinder>(296, kFloor - 16);
  g->alarm[enemyparent::walk_slot] = 1;
  step(5);
  EXPECT_EQ(g->hspeed, 0);
  EXPECT_EQ(p->invincible, 0);
  EXPECT_EQ(g->vida, 300);
}

TEST_F(Placeable, AFelledTreeLeavesAStumpThatGrowsBack) {
  grinder* g = make<grinder>(300, 300);
  // Half a point is still above zero, yet one step is enough to fell the tree.
  g->vida = 0.5;
  step(1);
  EXPECT_EQ(count<grinder>(), 0);
  grinder_talado* s = w.first<grinder_talado>();
  ASSERT_NE(s, nullptr);
  // The stump's alarm still holds its full value because it was made during the step just run, so
  // exactly kRegrow more steps bring the tree back.
  EXPECT_EQ(s->alarm[0], grinder_talado::kRegrow);
  step(grinder_talado::kRegrow);
  EXPECT_EQ(count<grinder>(), 1);
  EXPECT_EQ(count<grinder_talado>(), 0);
}

}  // namespace
}  // namespace pelko::test
