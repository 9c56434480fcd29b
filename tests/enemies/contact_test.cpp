// The enemy base meeting the player, blocks and its neighbours, and the
// corpse it leaves.
#include "entities/holdparent.h"
#include "entities/rumbo_chase.h"
#include "entities/wispel.h"
#include "fixture.h"
#include "entities/effects.h"
#include "level/levelmanager.h"

namespace pelko::test {
namespace {

// Checks what happens when the enemy base and its kinds touch the player, a bumped block, a
// neighbour or each other, and how the resulting corpse moves. Tests that loop over cases with
// collisions build a separate TestWorld for each case, so corpses, sounds and players from one
// case cannot be counted in the next; the others use the fixture's world. The globals are shared
// by both, so attack and stage are set again where a result depends on them.
class Contact : public EnemyLevel {};

TEST_F(Contact, AFallingPlayerStompsAStandingOrRisingOneIsHurt) {
  struct Case {
    const char* what;
    double ghost_x, ghost_y, player_y, player_vspeed;
    bool stomped;
  } cases[] = {
      {"falling onto it", 300, 350, 300, 3, true},
      {"falling beside it", 306, 350, 322, 2, true},  // from the side, but falling
      {"standing beside it", 306, kFloor - 9, kFloor - 32, 0, false},
      {"rising into it", 300, 350, 350, -3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld t;
    t.empty_scene("rm_test", 3000, 600);
    for (double x = 0; x < 800; x += 16)
      t.world.create<solid>(x, kFloor)->sprite_index = cell_sprite();
    global.nivel = 1;
    pelko* p = t.world.create<pelko>(300, c.player_y);
    p->vspeed = c.player_vspeed;
    // A ghost does not move while the player faces it.
    int ghost = t.world.create<wispel>(c.ghost_x, c.ghost_y)->id;
    // The loop ends on the frame the ghost disappears, so the bounce speed is read before the
    // player can come down again. If no stomp happens, it gives the contact eight frames to hurt
    // him.
    for (int f = 0; f < 8 && t.world.exists(ghost); ++f) t.run(1);
    EXPECT_EQ(!t.world.exists(ghost), c.stomped);
    EXPECT_EQ(t.world.count(enemy_dead::desc()), c.stomped ? 1 : 0);
    pelko* q = t.world.first<pelko>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->invincible, c.stomped ? 0 : 1) << "hurt only when not stomping";
    EXPECT_EQ(t.world.audio.is_playing("snd_stomp"), c.stomped) << "a stomp is heard";
    if (c.stomped) {
      EXPECT_LT(q->vspeed, 0) << "bounced off it";
    }
  }
}

TEST_F(Contact, ABumpedBlockKnocksOutWhatStandsOnItUnlessItIsHard) {
  struct Case {
    double hardness;
    bool knocked;
  } cases[] = {{0, true}, {98, true}, {99, false}, {100, false}};
  // The cases sit on both sides of the limit: hardness 98 still lets the bump through and 99 stops
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hardness);
    TestWorld t;
    t.empty_scene("rm_test", 3000, 600);
    global.ataque = 0;
    pk::Instance* block = t.world.create("block", 300, 300);
    ASSERT_NE(block, nullptr);
    enemyparent* e = t.world.create<enemyparent>(300, 284);
    e->sprite_index = cell_sprite();
    e->hardness = c.hardness;
    e->heath = 1;
    // The block's upward speed is what makes this a bump; the enemy stands 16 above it, directly
    // on top.
    block->vspeed = -2;
    t.run(1);
    // With ataque at 0 one hit takes 0.3, leaving 0.7 of the 1 health, so anything below 1 shows
    // that the hit arrived.
    EXPECT_EQ(e->heath < 1, c.knocked) << "the base's hit takes (1 + ataque) x 0.3";
  }
}

TEST_F(Contact, TheBaseHitOnlyTakesHealth) {
  global.ataque = 1;
  enemyparent* e = make<enemyparent>(300, 300);
  e->heath = 1;
  e->user(enemyparent::hit);
  // With ataque at 1 a hit takes 2 x 0.3, so 1 drops to 0.4 and the second hit takes it to -0.2.
  // Even below zero the enemy stays, because removal is left to the derived kinds.
  EXPECT_NEAR(e->heath, 0.4, 1e-9);
  e->user(enemyparent::hit);
  step(2);
  EXPECT_TRUE(e->alive()) << "the base never removes an enemy";
}

TEST_F(Contact, TwoOnOneSpotStandStillOrTheLaterGoesRight) {
  for (double speed : {0.0, 0.5}) {
    SCOPED_TRACE(speed);
    TestWorld t;
    t.empty_scene("rm_test", 3000, 600);
    for (double x = 0; x < 800; x += 16) t.world.create<solid>(x, kFloor)->sprite_index = cell_sprite();
    enemyparent* a = t.world.create<enemyparent>(300, kFloor - 16);
    enemyparent* b = t.world.create<enemyparent>(300, kFloor - 16);
    // Both get the same leftward speed on the same spot, so only the order of creation can tell
    // them apart when one has to turn.
    for (enemyparent* e : {a, b}) {
      e->sprite_index = cell_sprite();
      e->hspeed = -speed;
    }
    t.run(1);
    if (speed == 0) {
      EXPECT_EQ(a->hspeed, 0);
      EXPECT_EQ(b->hspeed, 0);
    } else {
      EXPECT_LT(a->hspeed, 0);
      EXPECT_GT(b->hspeed, 0) << "the later one goes right";
    }
  }
}

TEST_F(Contact, TheWalkStartFacesTheEnemyWay) {
  enemyparent* e = make<enemyparent>(300, kFloor - 16);
  e->sprite_index = cell_sprite();
  // An alarm set to 1 rings on the next step, which starts the walk without waiting for the normal
  // delay.
  e->alarm[enemyparent::walk_slot] = 1;
  step(1);
  EXPECT_EQ(e->hspeed, -0.5) << "an enemy faces left when it is made";
  // The theme changes only after the first enemy has been checked, so the second alone shows the
  // slower underwater walk, 0.3 against 0.5.
  theme("bg_underwater");
  enemyparent* f = make<enemyparent>(400, kFloor - 16);
  f->sprite_index = cell_sprite();
  f->direct = 1;
  f->alarm[enemyparent::walk_slot] = 1;
  step(1);
  EXPECT_EQ(f->hspeed, 0.3);
}

TEST_F(Contact, CorpsesAreThrownByTheRule) {
  struct Case {
    double hitter_speed, hitter_x, corpse_speed;
  } cases[] = {{2, 0, 1}, {-0.1, 0, -1}, {0, 250, 1}, {0, 350, -1}, {0, 308, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitter_x);
    TestWorld t;
    t.empty_scene("rm_test", 3000, 600);
    wispel* g = t.world.create<wispel>(308, 300);
    enemyparent* h = t.world.create<enemyparent>(c.hitter_x, 292);
    h->sprite_index = cell_sprite();
    h->x = c.hitter_x - 8;  // the hitter's centre is at hitter_x
    h->hspeed = c.hitter_speed;
    // The hitter's motion outranks its place: at -0.1 it throws the corpse left even though it
    // stands far to the left. Only the sign counts, as 2 and 0.1 both give a speed of 1. A hitter
    // at rest throws the corpse away from itself, so 250 against 308 sends it right, 350 sends it
    // left, and equal centres give 0.
    enemyparent::strike(*g, *h);
    enemy_dead* d = t.world.first<enemy_dead>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->hspeed, c.corpse_speed);
  }
}

TEST_F(Contact, ACorpseSettlesToOneAcrossAndFallsAway) {
  struct Case {
    double thrown, after;
  } cases[] = {{1.5, 1}, {-1.5, -1}, {3, 3}, {0, 0}};
  // One step takes 1.5 straight to 1, while 3 is still 3 after that step, so a fast throw is not
  // cut down at once.
  for (const Case& c : cases) {
    enemy_dead* d = make<enemy_dead>(300, 300);
    d->sprite_index = cell_sprite();
    d->girar = 1;
    d->hspeed = c.thrown;
    step(1);
    EXPECT_EQ(d->hspeed, c.after);
    if (c.thrown == 0) {
      EXPECT_EQ(d->image_angle, 0) << "no spin without motion across";
    }
    if (c.thrown > 0) {
      EXPECT_LT(d->image_angle, 0) << "moving right it turns clockwise";
    }
    // The id is taken before the long fall because the corpse should no longer exist when it is
    // checked.
    int id = d->id;
    step(200);
    EXPECT_FALSE(w.exists(id)) << "gone below the view";
  }
}

TEST_F(Contact, ASelfDefeatedStandingChaserDropsStraightDown) {
  floor(0, 800);
  player(700);
  rumbo_chase* c = make<rumbo_chase>(300, kFloor - 8);
  step(1);
  // Speed, charge and the charge alarm are all cleared so that the chaser is truly at rest when
  // the hit is raised. No step follows, so the corpse is read exactly as it was created.
  c->hspeed = 0;
  c->charge = 0;
  c->heath = 0;
  c->alarm[rumbo_chase::charge_slot] = 0;
  c->user(rumbo_chase::hit);
  enemy_dead* d = w.first<enemy_dead>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->hspeed, 0);
  EXPECT_EQ(d->girar, 1);
  EXPECT_EQ(double(d->y), double(c->y) + 8);
}

TEST_F(Contact, WhileTheLevelIsEditedTheyStandWhereTheyArePlaced) {
  w.create<levelmanager>(0, 0)->editor = 1;
  player(700);
  rumbo_chase* c = make<rumbo_chase>(300, 200);
  shell* s = make<shell>(340, 200);
  // No floor is laid here, so holding y 200 for 30 frames shows that neither of them falls in edit
  // mode.
  step(30);
  EXPECT_EQ(double(c->y), 200);
  EXPECT_EQ(double(s->y), 200);
}

}  // namespace
}  // namespace pelko::test
