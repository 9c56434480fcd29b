// The heliox: it hovers over its place, a stomp knocks it down, any other
// touch hurts.
#include <cmath>

#include "entities/heliox.h"
#include "fixture.h"

namespace pelko::test {
namespace {

// Checks that the heliox swings up and down around the place it was made, and that the way the
// player meets it decides who is hurt. The hover test measures the extremes of its path in the
// fixture's world, while the touch test gives each case its own world and lets the two meet within
// a few frames.
class Heliox : public EnemyLevel {};

TEST_F(Heliox, HoversOverItsPlaceAndNeverWalksOrFalls) {
  auto* h = make<heliox>(300, 300);
  h->alarm[enemyparent::walk_slot] = 1;  // what the switch to play does to enemies
  double low = 300, high = 300;
  // Two full periods are run so that both ends of the swing are passed, and x is checked in each
  // frame because a net drift of zero could hide a walk.
  for (int f = 0; f < 2 * int(heliox::kPeriod); ++f) {
    step();
    low = std::min(low, double(h->y));
    high = std::max(high, double(h->y));
    ASSERT_EQ(double(h->x), 300);
  }
  // Since y grows downwards, the low value is the top of the swing.
  EXPECT_NEAR(low, 300 - heliox::kRise, 0.01);
  EXPECT_NEAR(high, 300 + heliox::kRise, 0.01);
}

TEST_F(Heliox, AStompKnocksItDownAnyOtherTouchHurts) {
  struct Case {
    const char* what;
    double player_y, player_vspeed;
    bool stomped;
  } cases[] = {{"falling onto it", 268, 3, true}, {"rising into it", 300, -3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld t;
    t.empty_scene("rm_test", 3000, 600);
    global.nivel = 1;
    int h = t.world.create<heliox>(300, 300)->id;
    pelko* p = t.world.create<pelko>(300, c.player_y);
    p->vspeed = c.player_vspeed;
    // Stopping once it is gone keeps the player's upward bounce speed fresh for the check below.
    for (int f = 0; f < 6 && t.world.exists(h); ++f) t.run(1);
    EXPECT_EQ(!t.world.exists(h), c.stomped);
    EXPECT_EQ(t.world.count(enemy_dead::desc()), c.stomped ? 1 : 0);
    EXPECT_EQ(p->invincible, c.stomped ? 0 : 1) << "hurt only when not stomping";
    if (c.stomped) {
      EXPECT_LT(p->vspeed, 0) << "bounced off it";
      EXPECT_TRUE(t.world.audio.is_playing("snd_heliox"));
    }
  }
}

}  // namespace
}  // namespace pelko::test
