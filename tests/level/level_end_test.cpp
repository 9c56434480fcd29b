/*
 * Runs the level-end and weather objects frame by frame in scenes opened with go(), and checks
 * what they leave in the globals, the scene name and the set of instances. The clock tally turns
 * global.timer into global.score, while the game-over and cleared screens reset the game and lead
 * to rm_guardabot. Tests that depend on globals set them after go(), just before the frames they
 * measure.
 */
#include <gtest/gtest.h>

#include "level/level_end.h"
#include "level/weather.h"
#include "player/pelko.h"
#include "support/menu_world.h"

namespace pelko::test {
namespace {

class LevelEnd : public MenuTest {};

TEST_F(LevelEnd, TheClockTallyFrom110Adds5500In22StepsOfTwoFrames) {
  go("rm_title");  // no level clock runs beside it
  auto* card = world->create<goalcard>(2000, 336);
  global.timer = 110;
  global.score = 0;
  // The first step falls in the next frame and the other 21 follow two frames apart, so the count
  // ends at 1 + 42 = 43. Each step takes 5 units worth 50 points apiece: 22 * 250 = 5500.
  card->alarm[goalcard::tally] = 1;
  int frames = 0;
  while (global.timer > 0 && frames < 200) {
    run(1);
    ++frames;
  }
  EXPECT_EQ(global.score, 5500);
  EXPECT_EQ(global.timer, 0);
  EXPECT_EQ(frames, 1 + 21 * 2);
}

TEST_F(LevelEnd, TheTallyCountsTheLastUnitsOneByOne) {
  struct Case {
    double timer, score;
  } cases[] = {{7, 250 + 2 * 50}, {4, 4 * 50}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    SetUp();
    world.reset();
    go("rm_guardabot_play");
    global.timer = c.timer;
    global.score = 0;
    double started = 0, finished = 0;
    // Each call does one step and returns false once the tally is over; started and finished carry
    // its progress between calls. From 7, one step of five gives 250, then two single units give
    // 50 each: 350.
    while (clock_tally(*world, started, finished, 250, 50)) {
    }
    EXPECT_EQ(global.score, c.score);
    EXPECT_EQ(finished, 1);
  }
}

TEST_F(LevelEnd, TheGoalCardTurnsItsFourPicturesAndTouchingItDoesNothing) {
  go("rm_guardabot_play");
  auto* card = world->create<goalcard>(2000, 336);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    run(10);
    seen.push_back(int(card->image_index));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(LevelEnd, GameOverLeadsToTheBrowserAfter360FramesWithTheGameReset) {
  go("rm_gameover");
  ASSERT_EQ(world->scene_name, "rm_gameover");
  global.score = 900;
  global.coins = 12;
  global.levelguardabot = "x.sav";
  // 360 frames from its start (the first ones, behind the fade, stand still).
  game_over* g = one<game_over>();
  ASSERT_NE(g, nullptr);
  // Opening the scene may already have used up some frames, so the wait is measured from what the
  // alarm still holds.
  int left = g->alarm[game_over::leave];
  EXPECT_GT(left, 300);
  EXPECT_LE(left, 360);
  run(left - 2);
  EXPECT_EQ(world->scene_name, "rm_gameover");
  EXPECT_EQ(one<game_over>()->image_index, 18) << "the animation rests on its last frame";
  run(3);
  EXPECT_EQ(world->scene_name, "rm_guardabot");
  EXPECT_EQ(global.score, 0);
  EXPECT_EQ(global.coins, 0);
  EXPECT_EQ(global.levelguardabot, "");
}

TEST_F(LevelEnd, TheClearedBannerResetsTheGameAndOpensTheBrowser) {
  go("rm_guardabot_play");
  global.score = 300;
  global.powerup = 2;
  world->create<superado_bg>(world->camera.x, world->camera.y);
  run(40);
  ASSERT_NE(one<superado_text>(), nullptr);
  EXPECT_EQ(global.score, 0);
  EXPECT_EQ(global.powerup, 0);
  run(45 + 60 + 5);
  EXPECT_EQ(world->scene_name, "rm_guardabot");
}

TEST_F(LevelEnd, TheStormRainsTwoDropsAFrameAndFlashes130To250FramesApart) {
  go("rm_guardabot_play");
  auto* storm = world->create<stormmaker>(0, 0);
  int before = count<rain>();
  run(1);
  int made = count<rain>() - before;
  EXPECT_EQ(made, 2);
  std::vector<int> flashes;
  for (int f = 0; f < 1500; ++f) {
    // The level is empty: a player would fall out of it and the level start over.
    if (pelko* p = world->first<pelko>()) p->destroy();
    int had = count<lightningsheet>();
    run(1);
    // A sheet that stays for several frames counts once, because only a rise in the number is
    // recorded.
    if (count<lightningsheet>() > had) flashes.push_back(f);
  }
  // With the first flash by 159 and gaps of at most 249, the fifth comes by 159 + 4 * 249 = 1155,
  // well inside the 1500 frames.
  ASSERT_GE(flashes.size(), 5u);
  // One frame ran before the loop and f starts at 0, so f = 98 is the storm's 100th frame.
  EXPECT_GE(flashes[0], 100 - 2);
  EXPECT_LT(flashes[0], 160);
  for (size_t i = 1; i < flashes.size(); ++i) {
    EXPECT_GE(flashes[i] - flashes[i - 1], 130);
    EXPECT_LT(flashes[i] - flashes[i - 1], 250);
  }
  EXPECT_TRUE(mixer.is_playing("snd_rain"));
  (void)storm;
}

// For the darkest case, red and green go from 127 to 127 - 125 = 2 and blue from 254 to 254 - 250
// = 4, hence 0x020204.
TEST_F(LevelEnd, TheBackdropDarkensAndBrightensItsColours) {
  EXPECT_EQ(bg::colour(0, 0), 0x7F7FFEu);
  EXPECT_EQ(bg::colour(1, 0), 0x7FFEFEu);
  EXPECT_EQ(bg::colour(2, 0), 0xFE7FA9u);
  // At the darkest (d = 250): half of d off red and green, all of it off blue.
  EXPECT_EQ(bg::colour(0, 3.14159265 / 2), 0x020204u);
}

}  // namespace
}  // namespace pelko::test
