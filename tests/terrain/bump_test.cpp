// Bumping blocks from below: the motion, its callers and its exact return.
#include <gtest/gtest.h>

#include "entities/blockcoin.h"
#include "support.h"
#include "terrain/block.h"
#include "terrain/block_brick.h"
#include "terrain/blockbumper.h"
#include "game/families.h"

namespace pelko::test {
namespace {

// Sets blocks bumping in several ways, by probe, by the player's head, by handler 1, by writing
// the fields out and by a thrown holdable, and reads their state after a fixed number of frames. A
// bump lives in the block itself: ready is 1 while it moves, vspeed starts at -2, and alarm 0
// marks the turn. Four frames up and four down take it through 8 px, and the ninth settles it.
// Probes are also checked for what they do to bricks and enemies.
TEST(Bump, TwoCallersInOneFrameBumpOnce) {
  BlockWorld t;
  block* b = t.world.create<block>(160, 96);
  b->sprout = -1;
  t.world.create<blockbumper>(160, 96);
  t.world.create<blockbumper>(160, 96);
  t.run(1);
  EXPECT_EQ(global.coins, 1);
  EXPECT_EQ(t.count<blockcoin>(), 1);
  EXPECT_EQ(b->ready, 1);
  EXPECT_TRUE(shows(*b, "spr_block_empty"));
}

class BumpHeight : public ::testing::TestWithParam<double> {};

TEST_P(BumpHeight, BackAtTheStartHeightAfterEightFrames) {
  BlockWorld t;
  double y0 = GetParam();
  blockparent* b = t.world.create<blockparent>(64, y0);
  pk::Instance* mate = t.world.find(b->mysolid);
  ASSERT_NE(mate, nullptr);
  t.world.create<head>(0, 0)->target = b->id;
  t.run(1);
  EXPECT_EQ(b->ready, 1);
  // Together with the first frame this makes four at 2 px each, hence the 8 px.
  t.run(3);
  EXPECT_NEAR(b->y, y0 - 8, 1e-9) << "the peak is 8 px up";
  EXPECT_DOUBLE_EQ(mate->y, b->y) << "the companion rides along";
  t.run(4);
  EXPECT_NEAR(b->y, y0, 1e-9) << "down again after 8 frames";
  // Adding and taking away 2 can leave a rounding error on heights such as 37.3, so only after
  // this ninth frame, when the block settles, is the height compared exactly.
  t.run(1);
  EXPECT_EQ(double(b->y), y0) << "exactly";
  EXPECT_EQ(b->vspeed, 0);
  EXPECT_EQ(b->ready, 0);
  EXPECT_EQ(double(mate->y), y0);
  t.run(5);
  EXPECT_EQ(double(b->y), y0) << "and it stays there";
}

// Heights off the pixel grid are the hard ones for an exact return; from 0.1 the block even rises
// above y = 0.
INSTANTIATE_TEST_SUITE_P(Heights, BumpHeight, ::testing::Values(96.0, 100.5, 37.3, 0.1));

TEST(Bump, CallersWritingTheStepsOutReturnToTheRestHeight) {
  // The player's head writes the bump out by hand instead of calling handler 1.
  BlockWorld t;
  blockparent* b = t.world.create<blockparent>(64, 80);
  // Handler 1 is never called here, so the block must know its rest height without it; two quiet
  // frames pass before the bump.
  t.run(2);
  b->ready = 1;
  b->vspeed = -2;
  b->alarm[0] = 4;
  t.run(9);
  EXPECT_EQ(double(b->y), 80);
  EXPECT_EQ(b->ready, 0);
}

TEST(Bump, DepthWhileMovingAndAtRest) {
  BlockWorld t;
  blockparent* b = t.world.create<blockparent>(64, 80);
  t.run(1);
  EXPECT_EQ(b->depth, 9);
  b->user(1);
  t.run(1);
  EXPECT_EQ(b->depth, -2);
  t.run(9);
  EXPECT_EQ(b->depth, 9);
}

TEST(Bump, AMovingBlockKnocksThePlayerUp) {
  BlockWorld t;
  blockparent* b = t.world.create<blockparent>(64, 80);
  test_player* p = t.make_player(64, 66);  // standing on it, 2 px overlap once it rises
  b->user(1);
  t.run(1);
  EXPECT_EQ(p->vspeed, -2);
}

TEST(Bump, AHoldableThrownUpFromBelowBumps) {
  BlockWorld t;
  blockparent* b = t.world.create<blockparent>(64, 80);
  pk::Instance* h = t.world.create<holdparent>(64, 98);
  h->vspeed = -3;  // reaches the 4 px strip under the block this frame
  t.run(1);
  EXPECT_EQ(b->ready, 1);
  EXPECT_EQ(b->vspeed, -2);
}

TEST(Bump, AHoldableFallingPastDoesNot) {
  BlockWorld t;
  blockparent* b = t.world.create<blockparent>(64, 80);
  pk::Instance* h = t.world.create<holdparent>(64, 97);
  // After this frame it is at 98, still within the 4 px strip below the block, so only its
  // downward motion keeps the block at rest.
  h->vspeed = 1;
  t.run(1);
  EXPECT_EQ(b->ready, 0);
}

TEST(Bump, ProbeBreaksBricksAndBumpsTheRest) {
  BlockWorld t;
  ICE* brick = t.world.create<ICE>(32, 96);
  blockparent* plain = t.world.create<blockparent>(96, 96);
  t.world.create<blockbumper>(32, 96);
  t.world.create<blockbumper>(96, 96);
  t.run(2);
  EXPECT_EQ(t.count<ICE>(), 0);
  EXPECT_EQ(t.count("shard"), 4);
  EXPECT_EQ(plain->ready, 1);
  (void)brick;
}

TEST(Bump, ProbeKnocksOverSoftEnemiesWithTheComboLadder) {
  BlockWorld t;
  auto* soft = t.world.create<enemyparent>(200, 96);
  auto* hard = t.world.create<enemyparent>(200, 96);
  // Too hard for the probe: it stands on the same spot, yet gets no call and adds nothing to the
  // score of 200.
  hard->hardness = 99;
  t.world.create<blockbumper>(200, 96);
  t.run(1);
  EXPECT_EQ(std::count(soft->calls.begin(), soft->calls.end(), 5), 1);
  EXPECT_TRUE(hard->calls.empty());
  EXPECT_EQ(global.score, 200);
  EXPECT_EQ(t.count("score"), 1);
}

TEST(Bump, ACompanionSwitchedOffWithItsRegionStillGoesWithItsBlock) {
  BlockWorld t;
  blockparent* b = t.world.create<blockparent>(64, 80);
  // The block has to take its companion along even while that is inactive; otherwise activate_all
  // would bring the solid back on its own.
  t.world.set_active(t.world.find(b->mysolid), false);
  b->destroy();
  t.world.activate_all();
  EXPECT_EQ(t.count<solid>(), 0) << "no invisible wall left behind";
}

TEST(Bump, TheBlockWithoutCompanionGoesOnWithoutOne) {
  BlockWorld t;
  blockparent* b = t.world.create<blockparent>(64, 80);
  // From here mysolid names an instance that is gone, and both the bump and the break must cope
  // with that.
  t.world.find(b->mysolid)->destroy();
  b->user(1);
  t.run(10);
  EXPECT_EQ(double(b->y), 80);
  b->alarm[2] = 1;
  t.run(1);
  EXPECT_EQ(t.count<blockparent>(), 0);
}

}  // namespace
}  // namespace pelko::test
