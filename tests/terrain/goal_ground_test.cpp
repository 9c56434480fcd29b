// The goal ground's pieces where the player meets them.
#include <gtest/gtest.h>

#include "game/globals.h"
#include "player/pelko.h"
#include "support/test_world.h"
#include "terrain/goal_ground.h"

namespace pelko::test {
namespace {

constexpr double kFloor = 400;

TEST(SpringLand, ThrowsBackThePlayerWhoWalksIntoItFromEitherSide) {
  struct Case {
    const char* what;
    // The key is held for the whole run, so he keeps pushing towards the spring even after a
    // throw.
    double start, key;  // where the player starts, the key he holds
    double thrown;      // the sign of the throw
  } cases[] = {{"from the left", 150, 68, -1}, {"from the right", 250, 65, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld t;
    t.empty_scene("rm_test", 3000, 600);
    for (double x = 0; x < 800; x += 16) t.world.create<solid>(x, kFloor)->sprite_index = cell_sprite();
    global.nivel = 1;
    pelko* p = t.world.create<pelko>(c.start, kFloor - 32);
    auto* s = t.world.create<spring_land>(200, kFloor - 16);
    t.input.raw_key(int(c.key), true);
    bool thrown = false, sounded = false;
    for (int f = 0; f < 240; ++f) {
      t.run(1);
      // Multiplying by the sign lets one test serve both sides: thrown to the left, hspeed is
      // -kBack or lower, and times -1 that is kBack or more.
      if (p->hspeed * c.thrown >= spring_land::kBack) {
        thrown = true;
        // The sound needs to be heard in only one of the thrown frames, while the pressed picture
        // is checked in each of them.
        sounded = sounded || t.world.audio.is_playing("snd_spring_land");
        EXPECT_EQ(s->image_index, 1) << "pressed in";
      }
      // Never through it.
      if (c.thrown < 0)
        ASSERT_LT(p->bbox_left(), s->bbox_right());
      else
        ASSERT_GT(p->bbox_right(), s->bbox_left());
    }
    // Without these flags a player who never reached the spring would pass the test.
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(sounded);
  }
}

TEST(GoalGround, PiecesMadeAgainAtTheirOwnPointDoNotDouble) {
  TestWorld t;
  t.empty_scene();
  for (int i = 0; i < 3; ++i) {
    t.world.create<spring_land>(64, 64);
    t.world.create<ground3>(96, 64);
  }
  t.world.create<ground3>(112, 64);  // another point: a second stone
  t.run(1);
  // Three were made at (64, 64) and one is left: the same kind at the same point counts as a
  // double.
  EXPECT_EQ(t.world.count(spring_land::desc()), 1);
  // One stone at x 96 after three tries, and the one at 112.
  EXPECT_EQ(t.world.count(ground3::desc()), 2);
}

}  // namespace
}  // namespace pelko::test
