// The level clock, the pinned clock of play, and the time-out.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "game/globals.h"

namespace pelko::test {
namespace {

void timed_level(levelmanager& m) {
  m.leveltime = 300;
  m.levelmusic = "music_ground";
}

TEST(LevelClock, TimerReads110InEveryFrameOfPlay) {
  LevelScene s(true, 200, 300, 2000, 600, timed_level);
  s.add_sound("snd_hurryup", 2.0);
  // Checked before the first frame runs, because from then on the clock reads 110.
  EXPECT_EQ(global.timer, 300) << "scene start sets the level's time";
  // Long enough for an unpinned clock to reach both the hurry-up mark and 0.
  for (int f = 1; f <= 300 * 60 + 200; ++f) {
    s.run(1);
    ASSERT_EQ(global.timer, 110) << "frame " << f;
    ASSERT_FALSE(s.w().audio.is_playing("snd_hurryup")) << "frame " << f;
    ASSERT_NE(s.player(), nullptr) << "no time-out, frame " << f;
  }
}

TEST(LevelClock, WhileEditingTheClockNeitherCountsNorIsPinned) {
  LevelScene s(true, 200, 300, 2000, 600, [](levelmanager& m) {
    timed_level(m);
    m.editor = 1;
  });
  // At one unit per 60 frames, a counting clock would have lost about ten units by now, and a
  // pinned one would read 110.
  s.run(600);
  EXPECT_EQ(global.timer, 300);
}

TEST(LevelClock, EachTickTakesOneUnitAndArmsTheMarks) {
  // The slots are the values expected in alarm[2], alarm[3] and alarm[4], where -1 means not
  // armed. From 102 the tick leaves 101 and arms slots 2 and 3 with 60; without a player it takes
  // nothing and tries again in 50.
  struct Case {
    double timer, editor;
    bool player;
    double after;
    int slot2, slot3, slot4;
  } cases[] = {
      {150, 0, true, 149, 60, -1, -1},   // an ordinary tick
      {102, 0, true, 101, 60, 60, -1},   // hurry-up mark
      {2, 0, true, 1, 60, -1, 60},       // time-out mark
      {0, 0, true, 0, -1, -1, -1},       // run out: the clock stops
      {150, 1, true, 150, -1, -1, -1},   // editing: the clock stops
      {150, 0, false, 150, 50, -1, -1},  // no player: wait
  };
  for (const Case& c : cases) {
    LevelScene s(c.player);
    global.timer = c.timer;
    s.lm->editor = c.editor;
    // Cleared first, so whatever the alarms hold afterwards was set by this one call.
    s.lm->alarm[2] = s.lm->alarm[3] = s.lm->alarm[4] = -1;
    // Called directly instead of running a frame, which would pin the clock at 110 and hide the
    // tick's result.
    s.lm->on_timer(2);
    EXPECT_EQ(global.timer, c.after) << "timer " << c.timer;
    EXPECT_EQ(s.lm->alarm[2], c.slot2) << "timer " << c.timer;
    EXPECT_EQ(s.lm->alarm[3], c.slot3) << "timer " << c.timer;
    EXPECT_EQ(s.lm->alarm[4], c.slot4) << "timer " << c.timer;
  }
}

TEST(LevelClock, TimeOutReplacesThePlayerAndEndsASwitch) {
  LevelScene s(true);
  global.timer = 1;
  s.lm->on_timer(4);
  EXPECT_EQ(global.timer, 0);
  EXPECT_EQ(s.lm->alarm[10], 1);
  // What is expected depends on whether the figure is registered, so the test holds in both cases.
  if (pk::KindRegistry::get().by_name("deadpelko")) {
    EXPECT_EQ(s.player(), nullptr);
    EXPECT_EQ(s.count("deadpelko"), 1);
  } else {
    EXPECT_NE(s.player(), nullptr) << "no death figure to restart the level: the player stays";
  }
}

TEST(LevelClock, TimeOutWithoutAPlayerWaits) {
  LevelScene s(false);
  global.timer = 1;
  s.lm->on_timer(4);
  // Armed again with 1 and the clock left at 1, so the time-out stays pending until there is a
  // player to replace.
  EXPECT_EQ(s.lm->alarm[4], 1);
  EXPECT_EQ(global.timer, 1);
}

TEST(LevelClock, CarriedTimeIsKeptAtSceneStart) {
  LevelScene s(true, 200, 300, 2000, 600, [](levelmanager& m) {
    global.timer = 42;
    m.leveltime = 300;
  });
  EXPECT_EQ(s.lm->alarm[2], 50);
  // A clock that already holds time wins over leveltime: 42 stays, not 300. No frame has run yet,
  // so the pin has not touched it.
  EXPECT_EQ(global.timer, 42);
}

}  // namespace
}  // namespace pelko::test
