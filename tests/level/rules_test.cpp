// The 100-coin rule, the shelter marker and the timed switch.
#include <gtest/gtest.h>

#include "level/coinchange.h"
#include "game/globals.h"
#include "stand_ins.h"

namespace pelko::test {
namespace {

// At most one hundred is exchanged per frame, and the remainder is kept: 250 coins leave 150 and
// one popup after one frame, then 50 and two popups after the second.
TEST(HundredCoins, EveryHundredBecomesOneExtraLife) {
  struct Case {
    double coins;
    int frames;
    double left;
    int popups;
  } cases[] = {{99, 1, 99, 0}, {100, 1, 0, 1}, {105, 1, 5, 1}, {250, 1, 150, 1}, {250, 2, 50, 2}};
  for (const Case& c : cases) {
    LevelScene s(true, 500, 300);
    s.run(1);
    global.coins = c.coins;
    s.run(c.frames);
    EXPECT_EQ(global.coins, c.left) << c.coins << " coins";
    EXPECT_EQ(s.count("score"), c.popups) << c.coins << " coins";
    for (score* pop : s.w().all<score>()) EXPECT_TRUE(shows(*pop, "spr_score_1up")) << "a 1-up";
  }
}

// The popup's place depends on whether a player exists: 8 px left of the player at the same
// height, otherwise at the manager's x. Each block has its own scope, so the first scene is gone
// before the second is built.
TEST(HundredCoins, PopupAppearsBesideThePlayerOrAtTheManager) {
  {
    LevelScene s(true, 500, 300);
    s.run(1);
    global.coins = 100;
    s.run(1);
    ASSERT_EQ(s.count("score"), 1);
    pk::Instance* pop = s.w().first<score>();
    EXPECT_EQ(double(pop->x), double(s.player()->x) - 8);
    EXPECT_EQ(double(pop->y), double(s.player()->y));
  }
  {
    LevelScene s(false, 500, 300);
    global.coins = 100;
    s.run(1);
    ASSERT_EQ(s.count("score"), 1);
    EXPECT_EQ(double(s.w().first<score>()->x), double(s.lm->x));
  }
}

// The first frame already creates the marker, at a fixed place far beyond this 2000 px wide scene.
// The ten extra frames show that the check made each frame does not pile up copies.
TEST(Shelter, MissingMarkerIsPutBackAtItsPlaceEveryFrame) {
  LevelScene s(true);
  s.run(1);
  ASSERT_EQ(s.count("spring"), 1);
  pk::Instance* sp = s.w().first<spring>();
  EXPECT_EQ(double(sp->x), 9424);
  EXPECT_EQ(double(sp->y), 336);
  EXPECT_EQ(sp->depth, s.lm->depth);
  sp->destroy();
  s.run(1);
  EXPECT_EQ(s.count("spring"), 1) << "put back";
  s.run(10);
  EXPECT_EQ(s.count("spring"), 1) << "only one";
}

TEST(Shelter, APlacedOrSleepingMarkerIsKept) {
  LevelScene s(true);
  // Far from the camera, so the region pass does not wake it again.
  pk::Instance* placed = s.w().create<spring>(1900, 160);
  s.run(3);
  EXPECT_EQ(s.count("spring"), 1);
  s.w().set_active(placed, false);
  s.run(3);
  // count() leaves out inactive instances, so 0 means that the manager noticed the sleeping marker
  // and made no second one. find_any() still reaches it.
  EXPECT_EQ(s.count("spring"), 0) << "no new marker beside a sleeping one";
  EXPECT_TRUE(s.w().find_any(placed->id));
}

// Unequal numbers, two blocks and one coin, make a one-way swap visible. Both kinds must change
// together: if the new coins were turned back in the same pass, the counts would not be 1 and 2.
TEST(TimedSwitch, SwapsBlocksAndCoinsBothWays) {
  const pk::KindDesc& ice = ICE::desc();
  const pk::KindDesc& coin = coin_kind();
  LevelScene s(true);
  s.w().create(ice, 32, 64);
  s.w().create(ice, 48, 64);
  s.w().create(coin, 96, 80);
  s.lm->user(1);
  EXPECT_EQ(s.lm->switchon, 1);
  EXPECT_EQ(s.w().count(ice), 1);
  EXPECT_EQ(s.w().count(coin), 2);
  EXPECT_EQ(s.w().count(coinchange::desc()), 0);
  // The remaining block stands where the coin was, so the swap keeps positions.
  EXPECT_EQ(double(s.w().first(ice)->x), 96);
  s.lm->on_timer(10);
  EXPECT_EQ(s.lm->switchon, 0);
  EXPECT_EQ(s.w().count(ice), 2);
  EXPECT_EQ(s.w().count(coin), 1);
  EXPECT_EQ(s.lm->alarm[0], 2) << "the level music comes back";
}

TEST(TimedSwitch, TheSwapChargesNothingAndLosesNoBlock) {
  const pk::KindDesc& ice = ICE::desc();
  const pk::KindDesc& coin = coin_kind();
  LevelScene s(true);
  s.w().create(coin, 96, 80);
  s.w().create(coin, 112, 80);
  // Charging is switched on with no stone in stock, the case in which placing bricks could fail or
  // cost something. The swap must bypass that and still leave the setting at 1 afterwards.
  global.cobrar = 1;
  global.piedra = 0;
  s.lm->user(1);
  EXPECT_EQ(s.w().count(ice), 2) << "the coins became bricks though no stone is left";
  EXPECT_EQ(global.piedra, 0);
  EXPECT_EQ(global.cobrar, 1);
  s.lm->on_timer(10);
  EXPECT_EQ(s.w().count(coin), 2);
}

TEST(TimedSwitch, CarriedTimeStartsItAndSceneEndCarriesItOn) {
  LevelScene s(true, 200, 300, 2000, 600, {}, "rm_test", [] { global.flipper = 200; });
  EXPECT_EQ(s.lm->switchon, 1);
  EXPECT_EQ(s.lm->alarm[10], 200);
  // The carried time is cleared once taken, so a later scene cannot use it twice.
  EXPECT_EQ(global.flipper, 0);
  EXPECT_EQ(s.lm->alarm[0], -1) << "the switch song plays instead of the level music";
  s.run(50);
  // 50 of the 200 frames are gone here, and the single frame run after this request brings the
  // remainder to 149.
  s.w().restart_scene();
  s.run(1);
  // Scene end kept the 149 frames left; the new scene's manager took them up.
  levelmanager* again = s.w().first<levelmanager>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, s.lm);
  EXPECT_EQ(again->switchon, 1);
  EXPECT_EQ(again->alarm[10], 149);
  EXPECT_EQ(global.flipper, 0);
}

TEST(TimedSwitch, ShortCarriedTimeLastsAtLeast30Frames) {
  LevelScene s(true, 200, 300, 2000, 600, {}, "rm_test", [] { global.flipper = 4; });
  EXPECT_EQ(s.lm->alarm[10], 30);
}

TEST(TimedSwitch, WarnsOnceShortlyBeforeItEnds) {
  LevelScene s(true);
  s.add_sound("snd_switch_alert", 0.2);
  s.lm->user(1);
  // Starting at 125 puts the warning inside the loop, and 124 frames end one short of the alarm,
  // so the switch is still on at the last check.
  s.lm->alarm[10] = 125;
  int starts = 0;
  bool was = false;
  for (int f = 0; f < 124; ++f) {
    s.run(1);
    bool now = s.w().audio.is_playing("snd_switch_alert");
    // Only a change from silent to playing counts as a start, so a sound lasting several frames is
    // not counted again.
    if (now && !was) {
      ++starts;
      EXPECT_GE(s.lm->alarm[10], 101);
      EXPECT_LE(s.lm->alarm[10], 119);
    }
    was = now;
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(s.lm->pwarning, 1);
}

}  // namespace
}  // namespace pelko::test
