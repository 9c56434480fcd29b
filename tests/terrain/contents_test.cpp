// What question blocks release: the coin, the popup ladder and the sprout.
#include "game/contents.h"

#include <gtest/gtest.h>

#include "entities/blockcoin.h"
#include "entities/powerupsprout.h"
#include "entities/score.h"
#include "support.h"
#include "terrain/block.h"
#include "game/families.h"

namespace pelko::test {
namespace {

// Bumps `b` from a step and runs the whole bump.
void bump_fully(BlockWorld& t, pk::Instance& b) {
  // The head does its work through `target`, so its own place at (0, 0) does not matter.
  t.world.create<head>(0, 0)->target = b.id;
  // Nine frames is the shortest run that covers a bump: ContentsComeOutAtTheEndOfTheBump sees
  // nothing after eight and the sprout after the ninth.
  t.run(9);
}

TEST(Question, ACoinBlockPaysOnceAndStaysSpent) {
  BlockWorld t;
  block* b = t.world.create<block>(96, 96);
  // Code -1 is the coin: it pays straight into global.coins and no powerupsprout is made.
  b->sprout = -1;
  bump_fully(t, *b);
  EXPECT_EQ(global.coins, 1);
  EXPECT_EQ(b->ready, 1) << "spent for good";
  EXPECT_TRUE(shows(*b, "spr_block_empty"));
  EXPECT_EQ(double(b->y), 96);
  bump_fully(t, *b);           // a caller that ignores `ready` still gets a bump, but
  EXPECT_EQ(global.coins, 2);  // callers test `ready` first, as the probe does
  EXPECT_EQ(t.count<powerupsprout>(), 0);
}

TEST(Question, APlacedBlockStaysAndAStationBlockLivesOneFrame) {
  BlockWorld t;
  t.world.create<block>(0, 96);
  t.run(10);
  EXPECT_EQ(t.count<block>(), 1);

  BlockWorld s;
  // Each pass makes the cell afresh, as a station has to do every frame. A count of 1 before the
  // step shows that no cell is left from the pass before, and 0 after it shows that the new one is
  // gone too.
  for (int f = 0; f < 10; ++f) {
    block* b = block::create_one_frame(s.world, 32, 96);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ready, 1) << "a station cell cannot be bumped";
    EXPECT_EQ(s.count<block>(), 1) << "exactly one on the cell, frame " << f;
    s.world.step();
    EXPECT_EQ(s.count<block>(), 0);
  }
  EXPECT_EQ(s.count<solid>(), 0) << "companions go with their cells";
}

TEST(Question, ContentsComeOutAtTheEndOfTheBump) {
  struct Case {
    double code;
    const char* picture;
  };
  // Positive and negative codes both release a sprout here; only the picture tells the items
  // apart. Codes -1 and 0 have their own tests, since neither makes a sprout.
  const Case cases[] = {
      {1, "spr_mushroom"}, {2, "spr_fireflower"}, {-21, "spr_star"}, {-18, "spr_1up"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    BlockWorld t;
    block* b = t.world.create<block>(96, 96);
    b->sprout = c.code;
    t.world.create<head>(0, 0)->target = b->id;
    // The nine frames of bump_fully are split into 8 and 1 to pin the frame in which the sprout
    // appears.
    t.run(8);
    EXPECT_EQ(t.count<powerupsprout>(), 0) << "not before the bump ends";
    t.run(1);
    ASSERT_EQ(t.count<powerupsprout>(), 1);
    powerupsprout* s = t.world.first<powerupsprout>();
    EXPECT_EQ(s->picture, c.picture);
    EXPECT_EQ(double(s->x), 96);
    EXPECT_EQ(global.coins, 0);
  }
}

TEST(Sprout, AnEmptyPaletteBlockGivesNothing) {
  BlockWorld t;
  block* b = t.world.create<block>(96, 96);  // code 0: fresh from the palette
  bump_fully(t, *b);
  // One frame past the bump, so that a sprout coming out late would still be counted.
  t.run(1);
  EXPECT_EQ(t.count<powerupsprout>(), 0);
  EXPECT_EQ(global.coins, 0);
}

TEST(Sprout, RisesSixteenPixelsThenBecomesItsItem) {
  BlockWorld t;
  block* b = t.world.create<block>(96, 96);
  b->sprout = 1;
  bump_fully(t, *b);  // the sprout comes out in the last of these frames
  ASSERT_EQ(t.count<powerupsprout>(), 1);
  // The rise takes 32 frames, 16 px at half a pixel a frame. After 31 the sprout is still itself;
  // the next frame swaps it for the mushroom.
  t.run(31);
  EXPECT_EQ(t.count<mushrooM1>(), 0);
  t.run(1);
  ASSERT_EQ(t.count<mushrooM1>(), 1);
  EXPECT_EQ(t.count<powerupsprout>(), 0);
  EXPECT_DOUBLE_EQ(t.world.first<mushrooM1>()->y, 96 - 16);
}

TEST(Sprout, APictureOutsideTheTableCreatesNothing) {
  BlockWorld t;
  powerupsprout* s = t.world.create<powerupsprout>(96, 96);
  s->set_picture("spr_block");
  // 40 frames outlast the 32 of a full rise, so the sprout has reached the point where it would
  // have made its item.
  t.run(40);
  EXPECT_EQ(t.count<powerupsprout>(), 0);
  EXPECT_EQ(t.world.instance_count(), 0);
}

TEST(Sprout, ASpringAppearsAtOnceAboveTheBlock) {
  BlockWorld t;
  powerupsprout* s = t.world.create<powerupsprout>(96, 96);
  s->set_picture(pic::spring);
  // The timer handler is called directly and no frame is run, so the checks below see what this
  // one call did.
  s->on_timer(1);
  EXPECT_EQ(t.count<powerupsprout>(), 0);
  ASSERT_EQ(t.count("spring"), 1);
  pk::Instance* sp = t.world.first(*pk::KindRegistry::get().by_name("spring"));
  EXPECT_DOUBLE_EQ(sp->x, 96);
  // One cell up and one pixel more: 96 - 16 - 1 = 79.
  EXPECT_DOUBLE_EQ(sp->y, 96 - 16 - 1);
  EXPECT_EQ(sp->vspeed, -0.5);
  t.run(60);
  EXPECT_EQ(sp->vspeed, 0) << "it comes to rest";
}

// A released kind with a start speed of its own, to see the sprout set it.
class wispel : public stand_in {
  PK_KIND(wispel, stand_in)

 public:
  void on_create() override {
    stand_in::on_create();
    // Set after the base's on_create, so 1.5 is the speed the thing has when it is made. The 0
    // expected below can then only come from a later change.
    vspeed = 1.5;
  }
};
PK_DEFINE_KIND(wispel)

TEST(Sprout, ThingsReleasedAtOnceStartWithTheirOwnSpeed) {
  struct Case {
    const char* picture;
    double ox, oy, vspeed;
  };
  // The offsets count from the sprout at (96, 96): the wispel comes out at (104, 80), the spring
  // at (96, 79).
  const Case cases[] = {
      {pic::wispel, 8, -16, 0},  // hovers where it came out, whatever it starts with
      {pic::spring, 0, -17, -0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    BlockWorld t;
    pk::KindRegistry::get().add(wispel::desc());
    powerupsprout* s = t.world.create<powerupsprout>(96, 96);
    s->set_picture(c.picture);
    s->on_timer(1);
    EXPECT_EQ(t.count<powerupsprout>(), 0);
    // Asks for every instance of the root kind, so a size of 1 also rules out leftovers of other
    // kinds.
    std::vector<pk::Instance*> made = t.world.all(pk::Instance::desc());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_DOUBLE_EQ(made[0]->x, 96 + c.ox);
    EXPECT_DOUBLE_EQ(made[0]->y, 96 + c.oy);
    EXPECT_EQ(made[0]->vspeed, c.vspeed);
  }
}

TEST(Sprout, WayOutOfABlockUnderACeiling) {
  struct Case {
    bool above, left, right;
    double player_x;  // 0: no player
    double hspeed, vspeed;
  };
  // A free cell above wins. Under a ceiling one open side is taken, and down is left for when both
  // sides are shut. With both open the player decides: at 200 he is right of 96 and gives 0.5, at
  // 10 he is left of it and gives -0.5.
  const Case cases[] = {
      {false, false, false, 0, 0, -0.5},  // up
      {true, true, true, 0, 0, 0.5},      // walled in: down
      {true, true, false, 0, 0.5, 0},     // away from the left wall
      {true, false, true, 0, -0.5, 0},    // away from the right wall
      {true, false, false, 0, -0.5, 0},   // no player: left
      {true, false, false, 200, 0.5, 0},  // towards the player
      {true, false, false, 10, -0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.above << c.left << c.right << " " << c.player_x);
    BlockWorld t;
    auto wall = [&](double x, double y) {
      solid* w = t.world.create<solid>(x, y);
      w->mask_index = t.world.assets.sprite("spr_block_mask");
    };
    if (c.above) wall(96, 80);
    if (c.left) wall(80, 96);
    if (c.right) wall(112, 96);
    if (c.player_x) t.make_player(c.player_x, 96);
    // Created last, because the sprout picks its way while it is being made: the speeds are read
    // with no frame run, so walls and player must already stand.
    powerupsprout* s = t.world.create<powerupsprout>(96, 96);
    EXPECT_EQ(s->hspeed, c.hspeed);
    EXPECT_EQ(s->vspeed, c.vspeed);
  }
}

TEST(Coin, RisesAndTurnsIntoA200PopupOnTheWayDown) {
  BlockWorld t;
  blockcoin* c = t.world.create<blockcoin>(96, 96);
  int id = c->id;
  double top = 96;
  int frames = 0;
  // The coin is followed by id because `c` may not be read once it is gone, hence the second test
  // after the step. The limit of 200 ends the loop if the coin never goes.
  while (t.world.exists(id) && frames < 200) {
    t.world.step();
    if (t.world.exists(id)) top = std::min(top, double(c->y));
    ++frames;
  }
  EXPECT_NEAR(96 - top, 38, 0.001) << "about 40 px up";
  EXPECT_EQ(global.coins, 1);
  EXPECT_EQ(global.score, 200);
  ASSERT_EQ(t.count<score>(), 1);
  // ystart keeps the height at which the popup was made, 76, however far it has moved since.
  EXPECT_DOUBLE_EQ(t.world.first<score>()->ystart, 96 - 20);
}

TEST(Score, TheLadder) {
  struct Case {
    int handler;
    double points;
    const char* picture;
  };
  // Handlers 0 to 6 pair points with a matching picture, and 7 shows the extra life without
  // points. 9 and 8 both show spr_score_200, though 9 adds 10000 and 8 adds nothing.
  const Case cases[] = {{0, 200, "spr_score_200"},   {1, 400, "spr_score_400"},
                        {2, 800, "spr_score_800"},   {3, 1000, "spr_score_1000"},
                        {4, 2000, "spr_score_2000"}, {5, 4000, "spr_score_4000"},
                        {6, 8000, "spr_score_8000"}, {7, 0, "spr_score_1up"},
                        {9, 10000, "spr_score_200"}, {8, 0, "spr_score_200"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    // The score is compared with one case's points, not a running total, so each case needs a
    // world of its own.
    BlockWorld t;
    score* s = t.world.create<score>(50, 150);
    s->user(c.handler);
    EXPECT_EQ(global.score, c.points);
    EXPECT_TRUE(shows(*s, c.picture));
  }
}

TEST(Score, ExtraLivesStopAtThreeAndNotInTheEditor) {
  BlockWorld t;
  // One below the cap: the first popup brings it to 3, the second must leave it there.
  global.liveleves = 2;
  t.world.create<score>(50, 150)->user(7);
  t.world.create<score>(50, 150)->user(7);
  EXPECT_EQ(global.liveleves, 3);

  TestWorld e;
  // Far below the cap, so only the editor room can keep the count from rising.
  global.liveleves = 0;
  e.empty_scene("rm_editor");
  score* s = e.world.create<score>(50, 150);
  s->user(7);
  EXPECT_EQ(global.liveleves, 0);
  EXPECT_TRUE(shows(*s, "spr_score_1up"));
}

TEST(Score, PointsFadeAfter58FramesAndTheOneUpLingers) {
  BlockWorld t;
  score* pts = t.world.create<score>(50, 150);
  pts->user(0);
  score* life = t.world.create<score>(80, 150);
  life->user(7);
  int a = pts->id, b = life->id;
  // The points last through frame 58 and are gone after 59. The extra life is still there after 59
  // + 19 = 78 and gone after 79.
  t.run(58);
  EXPECT_TRUE(t.world.exists(a));
  t.run(1);
  EXPECT_FALSE(t.world.exists(a)) << "stopped, then gone";
  EXPECT_TRUE(t.world.exists(b));
  t.run(19);
  ASSERT_TRUE(t.world.exists(b));
  EXPECT_NEAR(life->fade, 1, 1e-9) << "fully faded in";
  t.run(1);
  EXPECT_FALSE(t.world.exists(b));
}

TEST(Score, StaysBelowTheTopOfTheView) {
  BlockWorld t;
  score* s = t.world.create<score>(50, 40);
  t.run(30);
  // The limit is measured from the camera, 32 px under the top of the view, not from the top of
  // the room.
  EXPECT_EQ(double(s->y), t.world.camera.y + 32);
}

}  // namespace
}  // namespace pelko::test
