// The chaser hunting and burrowing, and the bosses' defeats and rewards.
#include "entities/rumbo_chase.h"
#include "fixture.h"
#include "player/deadpelko.h"

namespace pelko::test {
namespace {

// Checks the chasers' pursuit, burrowing and defeat, and the payments and stage changes that
// bosses bring. Tests place enemies through the inherited level helpers, then either step the
// world or raise a defeat directly with user(0), and read the result from the enemy, the shared
// globals and the resource store. Stage, smiles and kills live in those globals, so a test that
// depends on them sets them before the enemy is made.
class Chaser : public EnemyLevel {};

TEST_F(Chaser, HuntsThePlayerAtUpToOneAndAHalf) {
  floor(0, 2000);
  player(900);
  rumbo_chase* c = make<rumbo_chase>(300, kFloor - 8);
  c->random_target = 0;
  EXPECT_EQ(c->heath, 3) << "three per stage";
  step(2);
  EXPECT_EQ(c->charge, 1);
  // The peak is kept over all 120 frames because the final speed alone would hide a brief
  // overshoot past 1.5.
  double fastest = 0;
  for (int f = 0; f < 120; ++f) {
    step(1);
    fastest = std::max(fastest, c->hspeed);
  }
  EXPECT_GT(c->hspeed, 1.4);
  EXPECT_LE(fastest, 1.5);
  EXPECT_EQ(c->direct, 1);
  EXPECT_EQ(c->vspeed, 0) << "no jumps at stage 1";
}

TEST_F(Chaser, FarBelowThePlayerItRises) {
  player(300, 200);
  rumbo_chase* c = make<rumbo_chase>(300, 560);
  step(1);
  // The speed is sampled after the first frame so that the later difference covers exactly one
  // frame: 3 up less 0.2 down, a change of -2.8.
  double v1 = c->vspeed;
  step(1);
  EXPECT_LT(v1, -2.5);
  EXPECT_NEAR(c->vspeed - v1, -3 + 0.2, 1e-9) << "three more each frame, less gravity";
}

TEST_F(Chaser, ComesUpThroughTheGroundItIsBuriedIn) {
  floor(0, 800);
  // Four more rows go in below the surface, at 16, 32, 48 and 64 under kFloor, so a chaser placed
  // 40 below it starts enclosed in ground.
  for (double y = kFloor + 16; y < kFloor + 80; y += 16) floor(200, 400, y);
  player(700);
  rumbo_chase* c = make<rumbo_chase>(300, kFloor + 40);
  double y0 = c->y;
  step(1);
  EXPECT_LE(double(c->y), y0 - 30) << "pushed up out of the ground";
}

TEST_F(Chaser, LooksByStage) {
  struct Case {
    double stage;
    const char* picture;
    double look;
  } cases[] = {{1, "spr_rumbo_chase", 1},   {6, "spr_rumbo_chase", 1}, {7, "spr_rumbo_chase2", 2},
               {13, "spr_rumbo_chase3", 3}, {22, "spr_rumbo_chase4", 4}};
  for (const Case& c : cases) {
    global.nivel = c.stage;
    rumbo_chase* r = make<rumbo_chase>(300, 300);
    EXPECT_EQ(r->sprite_index.get()->name, c.picture);
    EXPECT_EQ(r->look, c.look);
    // Health grows with the stage at creation, so stage 7 gives 21 and stage 22 gives 66.
    EXPECT_EQ(r->heath, 3 * c.stage);
  }
}

TEST_F(Chaser, ADefeatCountsAKillAndLeavesASpinningCorpse) {
  floor(0, 800);
  player(700);
  rumbo_chase* c = make<rumbo_chase>(300, kFloor - 8);
  c->heath = 0;
  step(1);
  EXPECT_EQ(count<rumbo_chase>(), 0);
  enemy_dead* d = w.first<enemy_dead>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->girar, 1);
  EXPECT_EQ(global.smiles_kill, 1);
  EXPECT_NE(store().find("smiles_kill=1"), std::string::npos);
  EXPECT_TRUE(w.audio.is_playing("snd_defeat_kick"));
}

TEST_F(Chaser, BossesCannotBeStomped) {
  floor(0, 800);
  pelko* p = player(300, kFloor - 40);
  p->vspeed = 3;
  // The id is kept instead of the pointer, so the later existence check is valid even if the boss
  // has gone.
  int boss = make<rumbo_chase_boss>(300, kFloor - 16)->id;
  step(6);
  EXPECT_TRUE(w.exists(boss));
  EXPECT_EQ(p->invincible, 1) << "hurt instead";
}

TEST_F(Chaser, ABossDefeatPaysOnceAndOpensTheWay) {
  floor(0, 800);
  player(100);
  global.smile = 1;
  global.smiles_kill = 0;
  rumbo_chase_boss* b = make<rumbo_chase_boss>(500, kFloor - 16);
  // Two hits in one frame, then the editor clearing it: one reward.
  b->user(0);
  b->user(0);
  b->destroy();
  step(1);
  // One payment of 3 on top of the 1 held gives 4, while a second would give 7.
  EXPECT_EQ(global.smile, 4);
  EXPECT_EQ(global.smiles_kill, 1);
  EXPECT_EQ(global.nivel, 7);
  EXPECT_EQ(corpses(), 1);
  EXPECT_EQ(count<rumbo_chase>(), 6) << "three pairs come for the player";
  EXPECT_NE(store().find("smile=4"), std::string::npos) << store();
  EXPECT_NE(store().find("nivel=7"), std::string::npos) << store();
}

// Both conditions matter: 35 kills move stage 21 on to 22, 34 kills leave it at 21, and 35 kills
// at stage 20 change nothing.
TEST_F(Chaser, StageStepsOnlyFromTheirOwnStage) {
  struct Case {
    double kills, stage, after;
  } cases[] = {{35, 21, 22}, {34, 21, 21}, {35, 20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kills);
    global.smiles_kill = c.kills;
    global.nivel = c.stage;
    make<rumbo_chase_boss2>(500, 300)->user(0);
    EXPECT_EQ(global.nivel, c.after);
  }
}

TEST_F(Chaser, OnlyOneSecondBossAtATime) {
  global.smile = 1;
  make<rumbo_chase_boss2>(500, 300);
  make<rumbo_chase_boss2>(600, 300);
  // No step runs before this check, so the surplus boss has to leave while it is being made.
  EXPECT_EQ(count<rumbo_chase_boss2>(), 1);
  EXPECT_EQ(global.smile, 4) << "the one that left still pays";
}

TEST_F(Chaser, ABossRemovedWithoutADefeatStillPaysOnce) {
  global.smile = 1;
  rumbo_chase_boss3* b = make<rumbo_chase_boss3>(500, 300);
  EXPECT_EQ(global.smiles_kill, 150);
  EXPECT_EQ(b->heath, 4500);
  b->destroy();
  b->destroy();
  EXPECT_EQ(global.smile, 4);
  // Creation brought the count to 150 and the two removals together add one, not two.
  EXPECT_EQ(global.smiles_kill, 151);
}

}  // namespace
}  // namespace pelko::test
