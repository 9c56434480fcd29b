// Death: the figure, its hop, and what comes after it.
#include "fixture.h"
#include "level/levelmanager.h"
#include "player/deadpelko.h"

namespace pelko::test {
namespace {

// Follows a death from the last hurt, or a fall out of the scene, through the figure's hop to the
// restart or the game over scene. The helper lays the floor and leaves a player with no health;
// the test then raises user(0) to hurt him and steps the world. Lives are set beforehand, since
// the death takes one and the number left chooses the next scene.
class Death : public EnemyLevel {
 public:
  // A small player hurt with no health left.
  pelko* dying() {
    floor(0, 800);
    pelko* p = player(300);
    step(1);
    global.powerup = 0;
    global.vidas = -0.5;
    return p;
  }
};

TEST_F(Death, TheLastHurtLeavesAFigureThatHopsAndFalls) {
  global.lives = 3;
  pelko* p = dying();
  // The position is saved now because the player is replaced by the figure in the next step.
  double px = p->x;
  p->user(0);
  step(1);
  EXPECT_EQ(count<pelko>(), 0);
  deadpelko* d = w.first<deadpelko>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(double(d->x), px);
  EXPECT_EQ(global.lives, 2);
  EXPECT_TRUE(w.audio.is_playing("snd_death"));
  EXPECT_NE(store().find("smiles_kill"), std::string::npos) << "kills stored on death";
  // With the step above this makes 30 frames, when the hop's -3.5 has had one frame of gravity
  // added.
  step(29);
  EXPECT_NEAR(d->vspeed, -3.5 + deadpelko::kGravity, 1e-9) << "the hop";
  step(100);
  EXPECT_EQ(d->vspeed, deadpelko::kFall) << "a steady fall";
}

// Dies with `lives` left; the scene that follows.
std::string after_death(Death& t, double lives) {
  global.lives = lives;
  global.score = 500;
  global.coins = 7;
  pelko* p = t.dying();
  p->user(0);
  // The wait has to outlast the whole hop and fall, since the scene changes only at their end.
  t.step(151);
  return t.w.scene_name;
}

TEST_F(Death, TheLevelRestartsWhileLivesAreLeft) {
  EXPECT_EQ(after_death(*this, 3), "rm_test");
  EXPECT_EQ(global.score, 0);
  EXPECT_EQ(global.coins, 0);
  EXPECT_EQ(global.pelkostart, 0);
  EXPECT_EQ(global.lives, 2);
}

TEST_F(Death, TheLastLifeEndsTheGame) { EXPECT_EQ(after_death(*this, 1), "rm_gameover"); }

TEST_F(Death, AFallOutOfTheSceneLeavesTheFallFigureAtTheBottom) {
  pelko* p = player(300, 0);
  // He is put 40 below the scene's bottom edge, yet the figure appears 32 above that edge, where
  // its hop can be seen.
  p->y = w.scene_height + 40;
  step(1);
  deadpelko_fall* d = w.first<deadpelko_fall>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(double(d->y), w.scene_height - 32);
  EXPECT_FALSE(w.audio.is_playing("snd_death")) << "its sound comes with the hop";
  step(30);
  EXPECT_TRUE(w.audio.is_playing("snd_death"));
}

TEST_F(Death, TheDyingPlayerFreezesTheEnemiesAroundHim) {
  pelko* p = dying();
  // The enemy stands 200 away from the player, so the freeze does not depend on contact.
  enemyparent* e = make<enemyparent>(500, kFloor - 16);
  e->sprite_index = cell_sprite();
  e->hspeed = 0.5;
  p->user(0);
  step(2);
  EXPECT_EQ(e->hspeed, 0);
  EXPECT_EQ(e->gravity, 0);
}

}  // namespace
}  // namespace pelko::test
