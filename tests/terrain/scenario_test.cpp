// The real player against blocks: a head bumps a question block, a powered-up
// head breaks a brick.
#include <gtest/gtest.h>

#include "support.h"
#include "terrain/block.h"
#include "terrain/block_brick.h"
#include "terrain/block_rock.h"
#include "terrain/blockp2.h"
#include "terrain/hazards.h"
#include "terrain/shard.h"

namespace pelko::test {
namespace {

struct HeadLevel {
  BlockWorld t;
  ::pelko::pelko* p = nullptr;
  double block_y = 0;
  int most_shards = 0;
  HeadLevel() {
    t.world.camera.clamp = false;
    t.world.camera.y = 250;  // the view holds the floor and what flies off it
    for (double x = 128; x < 288; x += 16) t.world.create<block_rock>(x, 400);
    p = t.world.create<::pelko::pelko>(200, 368);
    t.run(3);
    // A cell whose bottom row is 12 px over the head: a standing jump reaches it.
    block_y = std::floor((p->bbox_top() - 12 - 16) / 16.0) * 16;
  }
  // Holds jump until the head has hit something or the jump is over.
  void jump() {
    t.input.raw_key(int(global.saltar), true);
    for (int f = 0; f < 60; ++f) {
      if (f == 40) t.input.raw_key(int(global.saltar), false);
      t.world.step();
      most_shards = std::max(most_shards, t.count<shard>());
    }
  }
};

TEST(Scenario, ASmallPlayersHeadBumpsAQuestionBlockForACoin) {
  HeadLevel l;
  global.powerup = 0;
  block* b = l.t.world.create<block>(192, l.block_y);
  b->sprout = -1;
  l.jump();
  EXPECT_EQ(global.coins, 1);
  EXPECT_EQ(b->ready, 1);
  EXPECT_TRUE(shows(*b, "spr_block_empty"));
  EXPECT_EQ(double(b->y), l.block_y) << "back at its height";
  EXPECT_LT(l.p->y, 400) << "the player is still above the floor";
}

TEST(Scenario, APoweredUpHeadBreaksABrickASmallOneBumpsIt) {
  for (double form : {0.0, 1.0}) {
    SCOPED_TRACE(form);
    HeadLevel l;
    global.powerup = form;
    l.t.world.create<ICE>(192, l.block_y);
    l.jump();
    if (form == 0) {
      ASSERT_EQ(l.t.count<ICE>(), 1);
      EXPECT_EQ(l.most_shards, 0);
      EXPECT_EQ(double(l.t.world.first<ICE>()->y), l.block_y);
      EXPECT_EQ(l.t.world.first<ICE>()->ready, 0) << "ready for the next bump";
    } else {
      EXPECT_EQ(l.t.count<ICE>(), 0);
      EXPECT_EQ(l.most_shards, 4) << "broken, not worn away";
    }
  }
}

TEST(Scenario, AHeadHitOnAResourceBlockYieldsOnce) {
  HeadLevel l;
  global.powerup = 0;
  blockp2* b = l.t.world.create<blockp2>(192, l.block_y);
  l.jump();
  EXPECT_EQ(b->vida, 4);
  EXPECT_EQ(l.t.count("smile"), 1);
}

TEST(Scenario, ASpinStompBreaksTheBrickUnderThePoweredUpPlayer) {
  BlockWorld t;
  t.world.camera.clamp = false;
  t.world.camera.y = 250;
  for (double x = 128; x < 288; x += 16) t.world.create<block_rock>(x, 400);
  global.powerup = 1;
  t.world.create<ICE>(192, 384);
  t.world.create<ICE>(208, 384);
  t.world.create<::pelko::pelko>(200, 340);
  t.run(20);  // landed on the two bricks
  ASSERT_EQ(t.count<ICE>(), 2);
  int most = 0;
  t.input.raw_key(int(global.saltar_spin), true);
  for (int f = 0; f < 90; ++f) {
    if (f == 3) t.input.raw_key(int(global.saltar_spin), false);
    t.world.step();
    most = std::max(most, t.count<shard>());
  }
  EXPECT_EQ(t.count<ICE>(), 1) << "one brick broken, the bounce carries the player off the other";
  EXPECT_EQ(most, 4);
}

// The hurting cell keeps the player out like any solid, so he is hurt from
// standing on it or walking into it, not from standing beside it.
TEST(Scenario, AHurtingCellHurtsThePlayerOnItNotBesideIt) {
  struct Case {
    double cell_x;  // the hurting cell in a floor of rock at 400
    bool hurt;
  };
  const Case cases[] = {{192, true}, {176, false}, {208, false}};  // he stands on x 195..204
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell_x);
    BlockWorld t;
    t.world.camera.clamp = false;
    t.world.camera.y = 250;
    for (double x = 128; x < 288; x += 16) {
      if (x == c.cell_x)
        t.world.create<hurtsolid>(x, 400);
      else
        t.world.create<block_rock>(x, 400);
    }
    global.brontu = 0;
    ::pelko::pelko* p = t.world.create<::pelko::pelko>(200, 340);
    t.run(60);
    EXPECT_LT(p->y, 400) << "it holds him up";
    EXPECT_EQ(p->invincible != 0, c.hurt);
  }
}

}  // namespace
}  // namespace pelko::test
