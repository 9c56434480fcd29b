// Every contents code out of a question block that a real player bumps with
// his head: the sprout, then the item (or the thing that appears at once).
#include <gtest/gtest.h>

#include "engine/kind.h"
#include "entities/blockcoin.h"
#include "entities/powerupsprout.h"
#include "game/globals.h"
#include "player/pelko.h"
#include "support/test_world.h"
#include "terrain/block.h"

namespace pelko::test {
namespace {

TEST(Contents, EachCodeOutOfABumpedBlock) {
  struct Case {
    double code;
    const char* kind;  // what is there once the sprout is done; null: nothing
    double coins;
  } cases[] = {
      {1, "mushrooM1", 0},   {2, "fireflower", 0}, {3, "cap", 0},         {-18, "1up", 0},
      {-21, "star", 0},      {-23, "spring", 0},   {-34, "shell", 0},     {-60, "wispel", 0},
      {-61, "muncher", 0},   {-62, "rumbo_chase", 0}, {-1, nullptr, 1},   {0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const pk::KindDesc* want = c.kind ? pk::KindRegistry::get().by_name(c.kind) : nullptr;
    if (c.kind && !want) continue;  // built with the enemies
    TestWorld t;
    global.nivel = 1;  // a fresh store's stage: a chaser out of a block has health
    t.empty_scene("rm_test", 800, 600);
    for (double x = 0; x < 800; x += 16) t.world.create<solid>(x, 400);
    block* b = t.world.create<block>(96, 336);
    b->sprout = c.code;
    t.world.create<pelko>(104, 368);
    t.run(5);  // the player settles
    int before = want ? t.world.count(*want) : 0;
    t.world.input.raw_key(int(global.saltar), true);
    t.run(12);
    t.world.input.raw_key(int(global.saltar), false);
    EXPECT_EQ(b->ready, 1) << "the head bumped it";
    t.run(60);
    EXPECT_EQ(t.world.count(powerupsprout::desc()), 0);
    EXPECT_EQ(global.coins, c.coins);
    if (want) {
      EXPECT_EQ(t.world.count(*want), before + 1) << c.kind;
    }
  }
}

}  // namespace
}  // namespace pelko::test
