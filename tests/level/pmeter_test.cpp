// The run meter: filling, blinking at full, dropping back when slowing.
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace pelko::test {
namespace {

// Keeps the player running in place at `speed` on the ground, frame by frame,
// and records the meter after every frame (index 0 = after frame 1).
std::vector<double> run_meter(LevelScene& s, int frames, double speed, double state = 1) {
  std::vector<double> out;
  for (int f = 0; f < frames; ++f) {
    pelko* p = s.player();
    p->hspeed = speed;
    p->state = state;
    p->x = 600;
    s.run(1);
    out.push_back(s.lm->pmeter);
  }
  return out;
}

TEST(PMeter, FillsOneStepEvery15FramesAndIsFullAfter90) {
  LevelScene s(true);
  std::vector<double> m = run_meter(s, 90, 3.0);
  struct Case {
    int frame;
    double meter;
  } cases[] = {{1, 0}, {14, 0}, {15, 1}, {29, 1}, {30, 2}, {45, 3}, {75, 5}, {89, 5}, {90, 6}};
  for (const Case& c : cases)
    EXPECT_EQ(m[size_t(c.frame - 1)], c.meter) << "after frame " << c.frame;
}

TEST(PMeter, NeedsMoreThanRunSpeedOnTheGround) {
  struct Case {
    double speed, state;
  } cases[] = {{2.5, 1}, {-2.5, 1}, {3.0, 2}, {3.0, 0}};
  for (const Case& c : cases) {
    LevelScene s(true);
    std::vector<double> m = run_meter(s, 120, c.speed, c.state);
    EXPECT_EQ(m.back(), 0) << "speed " << c.speed << " state " << c.state;
  }
  LevelScene left(true);
  EXPECT_EQ(run_meter(left, 90, -3.0).back(), 6) << "running left fills it too";
}

TEST(PMeter, BlinksBetweenSixAndSevenEverySevenFramesWhileFull) {
  LevelScene s(true);
  std::vector<double> m = run_meter(s, 90 + 60, 3.0);
  ASSERT_EQ(m[89], 6);
  std::vector<int> changes;
  for (size_t i = 90; i < m.size(); ++i) {
    ASSERT_TRUE(m[i] == 6 || m[i] == 7) << "after frame " << i + 1;
    if (m[i] != m[i - 1]) changes.push_back(int(i) + 1);
  }
  ASSERT_GE(changes.size(), 7u);
  // The blink slot is armed in the frame the meter fills, so the first turn
  // comes within 7 frames; from then on exactly every 7.
  EXPECT_LE(changes[0] - 90, 7);
  for (size_t k = 1; k < changes.size(); ++k) EXPECT_EQ(changes[k] - changes[k - 1], 7);
}

TEST(PMeter, SlowingDropsItToFiveWithinSevenFrames) {
  for (int slow_at : {90, 93, 96}) {
    LevelScene s(true);
    run_meter(s, slow_at, 3.0);
    ASSERT_GE(s.lm->pmeter, 6);
    std::vector<double> m = run_meter(s, 7, 2.5);
    EXPECT_EQ(m.back(), 5) << "slowed after frame " << slow_at;
    // Then it drains one step every third tick (every 45 frames).
    std::vector<double> later = run_meter(s, 45 * 2, 1.0);
    EXPECT_LT(later.back(), 5);
    EXPECT_GE(later.back(), 3);
  }
}

TEST(PMeter, StaysFullWhileTheRunGoesOn) {
  LevelScene s(true);
  std::vector<double> m = run_meter(s, 90 + 450, 3.0);
  for (size_t i = 89; i < m.size(); ++i) ASSERT_GE(m[i], 6) << "after frame " << i + 1;
}

TEST(PMeter, FullMeterInTheAirFallsBackAtTheHoldCheck) {
  LevelScene s(true);
  run_meter(s, 90, 3.0);
  // A long jump: the blink goes on, the hold check 300 frames later ends it.
  std::vector<double> m = run_meter(s, 300, 3.0, 2);
  EXPECT_GE(m[297], 6) << "full until the hold check, 300 frames after filling";
  EXPECT_EQ(m[299], 5);
}

TEST(PMeter, DrainsOneStepPerTickWithoutAPlayer) {
  LevelScene s(true);
  run_meter(s, 75, 3.0);
  ASSERT_EQ(s.lm->pmeter, 5);
  s.player()->destroy();
  s.run(15);
  EXPECT_EQ(s.lm->pmeter, 4);
  s.run(15 * 4);
  EXPECT_EQ(s.lm->pmeter, 0);
  s.run(15);
  EXPECT_EQ(s.lm->pmeter, 0) << "never below 0";
}

TEST(PMeter, ItsSoundStopsBelowFull) {
  LevelScene s(true);
  s.add_sound("snd_p_meter");
  global.apariencia = 1;  // the style that shows the meter
  run_meter(s, 90, 3.0);
  EXPECT_TRUE(s.w().audio.is_playing("snd_p_meter"));
  run_meter(s, 7, 0.0);
  EXPECT_EQ(s.lm->pmeter, 5);
  EXPECT_FALSE(s.w().audio.is_playing("snd_p_meter"));
}

}  // namespace
}  // namespace pelko::test
