// Shells: kicked or picked up, spin-stomped, sliding through enemies.
#include "entities/holdparent.h"
#include "entities/rumbo_chase.h"
#include "fixture.h"
#include "entities/effects.h"

namespace pelko::test {
namespace {

// Checks shells at rest, carried and sliding, where resting and sliding are two separate types: a
// kick or throw removes the shell and creates a shell_held in its place. The helpers set up the
// common starts, and each makes the shell before the player because a new shell ignores touches
// for four frames. Tests then press or release keys, or set speeds directly, and count both types
// to see what the shell has become.
class Shells : public EnemyLevel {
 public:
  shell* resting(double x) {
    shell* s = make<shell>(x, kFloor - 16);
    step(5);  // past the four frames in which a touch does nothing
    return s;
  }
  // The player on the floor at x 300, two frames into grabbing the resting
  // shell beside him.
  pelko* grabbing_a_shell() {
    floor(0, 800);
    resting(302);
    pelko* p = player(300);
    // The key must be down before the first contact, or the touch would kick the shell instead of
    // picking it up.
    hold(global.lanzar_agarrar);
    step(2);
    return p;
  }
};

// A landing on a resting shell, plain or spinning.
void land_on_shell(Shells& t, bool spin) {
  t.floor(0, 800);
  t.resting(300);
  pelko* p = t.player(300, Shells::kFloor - 40);
  p->vspeed = 3;
  p->state = 2;  // in the air, where a spin lasts
  p->statedelay = 5;
  p->stompstyle = spin ? 1 : 0;
  // Either outcome removes the resting shell, so the loop ends on the frame of landing and the
  // bounce speed is still there to read.
  for (int f = 0; f < 20 && t.count<shell>() == 1; ++f) t.step(1);
  EXPECT_EQ(t.count<shell>(), 0);
  EXPECT_EQ(t.count<shell_held>(), spin ? 0 : 1) << "a plain landing sends it sliding";
  EXPECT_EQ(t.count<spinsmoke>(), spin ? 1 : 0);
  if (spin) {
    EXPECT_LT(p->vspeed, 0) << "the spin-stomp bounces";
  }
  EXPECT_EQ(p->invincible, 0) << "neither hurts";
}

TEST_F(Shells, APlainLandingKicksIt) { land_on_shell(*this, false); }
TEST_F(Shells, ASpinStompBreaksWhatAPlainStompOnlyKicks) { land_on_shell(*this, true); }

TEST_F(Shells, ATouchInItsFirstFramesDoesNothing) {
  floor(0, 800);
  pelko* p = player(300);
  make<shell>(306, kFloor - 16);
  // Three frames stay inside the four in which a touch is ignored, although the player overlaps
  // the shell from the start.
  step(3);
  EXPECT_EQ(count<shell>(), 1);
  EXPECT_EQ(count<shell_held>(), 0);
  EXPECT_EQ(p->invincible, 0);
}

TEST_F(Shells, WalkingIntoItKicksIt) {
  floor(0, 800);
  resting(330);
  player(300);
  hold(global.derecha);
  for (int f = 0; f < 40 && count<shell>() == 1; ++f) step(1);
  let_go(global.derecha);
  shell_held* k = w.first<shell_held>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->hspeed, 3.8);
  EXPECT_EQ(k->alarm[shell_held::slow_slot], 60);
  // The kick starts at 3.8 and the alarm of 60 runs out in these steps, dropping it to 3.3. The
  // absolute value leaves the direction out of the check.
  step(60);
  EXPECT_EQ(std::fabs(k->hspeed), 3.3) << "it settles to its sliding speed";
}

TEST_F(Shells, HoldingTheGrabKeyPicksItUp) {
  floor(0, 800);
  resting(330);
  pelko* p = player(300);
  hold(global.lanzar_agarrar);
  hold(global.derecha);
  for (int f = 0; f < 40 && p->holding == 0; ++f) step(1);
  let_go(global.derecha);
  EXPECT_EQ(p->holding, 2);
  shell* s = w.first<shell>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->held, 1);
  step(1);
  // Facing right the shell's x is 3 more than the player's, and facing left it is 19 less, which
  // is 11 to either side once the 8 is added back.
  EXPECT_NEAR(double(s->x), double(p->x) - 8 + 11 * p->direct, 1e-9) << "carried in front";
}

TEST_F(Shells, AThrownShellSlidesOffAtFourAndAHalf) {
  pelko* p = grabbing_a_shell();
  ASSERT_EQ(p->holding, 2);
  // Letting go of the key is what throws the shell, at 4.5 against the 3.8 of a kick.
  let_go(global.lanzar_agarrar);
  step(1);
  EXPECT_EQ(p->holding, 0);
  shell_held* k = w.first<shell_held>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->hspeed, 4.5);
  EXPECT_EQ(p->iamkicking, 1) << "the kick pose";
}

TEST_F(Shells, AKickedShellKnocksOutARowOfChasersAndSparesThePlayerUntilItLeaves) {
  floor(0, 1000);
  pelko* p = player(100);
  // The shell starts overlapping the player, as it does just after a kick. It has to spare him at
  // first and become harmful only once it is clear, which the last check confirms.
  shell_held* k = make<shell_held>(104, kFloor - 16);
  k->hspeed = 3.8;
  for (double x : {300.0, 340.0, 380.0}) make<rumbo_chase>(x, kFloor - 8);
  step(2);
  EXPECT_EQ(p->invincible, 0) << "no harm while it leaves the player";
  for (int f = 0; f < 120 && count<rumbo_chase>() > 0; ++f) step(1);
  EXPECT_EQ(count<rumbo_chase>(), 0);
  EXPECT_EQ(corpses(), 3);
  EXPECT_EQ(global.smiles_kill, 3);
  EXPECT_NE(store().find("smiles_kill=3"), std::string::npos) << store();
  EXPECT_EQ(k->harmplayer, 1);
}

TEST_F(Shells, ASlidingShellBouncesOffAWallAndIsNotFlippedByItsOwnProbe) {
  floor(0, 800);
  cell(400, kFloor - 16);
  player(100);
  shell_held* k = make<shell_held>(360, kFloor - 16);
  k->hspeed = 3.3;
  int id = k->id;
  // The loop stops on the frame of the bounce, since the hardness of 100 lasts only briefly and is
  // back to 1 four steps later.
  for (int f = 0; f < 30 && k->hspeed > 0; ++f) step(1);
  ASSERT_TRUE(w.exists(id));
  EXPECT_LT(k->hspeed, 0);
  EXPECT_EQ(k->hardness, 100) << "hard for the frames after a bounce";
  step(4);
  EXPECT_TRUE(w.exists(id)) << "still sliding";
  EXPECT_EQ(count<shell>(), 0);
  EXPECT_EQ(k->hardness, 1);
}

TEST_F(Shells, ACarriedShellSwungIntoAnEnemyKnocksOutBoth) {
  pelko* p = grabbing_a_shell();
  ASSERT_EQ(p->holding, 2);
  // The chaser is placed just beyond the carried shell so that they meet within a few frames; each
  // of the two leaves a corpse.
  make<rumbo_chase>(318, kFloor - 8);
  for (int f = 0; f < 20 && count<shell>() > 0; ++f) step(1);
  EXPECT_EQ(count<shell>(), 0);
  EXPECT_EQ(count<rumbo_chase>(), 0);
  EXPECT_EQ(corpses(), 2);
  EXPECT_EQ(p->holding, 0) << "nothing left in his hands";
}

// A thrown object landing at `vspeed`: the speed it bounces up at.
double land_at(Shells& t, double vspeed) {
  t.floor(0, 800);
  t.player(100);
  shell* s = t.make<shell>(300, Shells::kFloor - 16);
  s->vspeed = vspeed;
  s->hspeed = 2;
  t.step(1);
  // Only a landing faster than 0.5 bounces: 3 comes back as -1.5 and the speed across goes from 2
  // to 1, then to 0.925. A landing at 0.4 simply stops, so the halving is not checked for it.
  if (vspeed > 0.5) {
    EXPECT_NEAR(s->hspeed, 1 - 0.075, 1e-9) << "half its speed, then the rub";
  }
  return s->vspeed;
}

TEST_F(Shells, AHardLandingBounces) { EXPECT_EQ(land_at(*this, 3), -1.5); }
TEST_F(Shells, ASoftLandingStops) { EXPECT_EQ(land_at(*this, 0.4), 0); }

}  // namespace
}  // namespace pelko::test
