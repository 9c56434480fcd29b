/*
 * Checks the path from sound and music text to samples. Small definitions are parsed by
 * read_sounds or read_music, rendered, and measured by length, loudness or zero crossings. Broken
 * blocks are placed before a good one to show that the reader warns once and recovers. The last
 * test plays the same definitions through a silent mixer and through one whose device keeps its
 * samples, and compares them with samples rendered directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_text.h"
#include "engine/music.h"
#include "engine/synth.h"

namespace {

// The loudest absolute sample in [from, to). The range is cut at the end of the data, and an empty
// range gives 0.
int peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int p = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}

pk::Sound one(const std::string& text) {
  auto defs = pk::read_sounds(text, "s.txt");
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. The
  // next line therefore has to handle an empty result itself.
  EXPECT_EQ(defs.size(), 1u);
  return defs.empty() ? pk::Sound{} : pk::render_sound(defs[0]);
}

TEST(Synth, LengthIsTheSumOfItsSegments) {
  auto s = one("sound a\nwave square volume 0.5\nfreq 440 length 0.1\nthen\nfreq 880 length 0.25\nend\n");
  EXPECT_EQ(s.rate, 44100);
  // Each segment is rounded to whole samples before adding: 4410 + 11025 = 15435.
  EXPECT_EQ(s.samples.size(), size_t(std::lround(0.1 * 44100) + std::lround(0.25 * 44100)));
}

TEST(Synth, EnvelopeRisesHoldsAtSustainAndEndsSilent) {
  auto s = one(
      "sound a\nwave square volume 1\nfreq 1000 length 0.5 attack 0.05 decay 0.05 sustain 0.5 release 0.1\nend\n");
  // Integer division gives 44, slightly under the true 44.1, so the windows below start a little
  // early; their margins absorb that.
  size_t ms = 441 / 10;  // samples per millisecond
  // 5 ms is a tenth of the 50 ms attack, so a straight rise reaches about 0.1 of full volume here,
  // under the 0.15 limit.
  EXPECT_LT(peak(s.samples, 0, 5 * ms), 32767 * 0.15);            // early in the attack
  EXPECT_GT(peak(s.samples, 45 * ms, 55 * ms), 32767 * 0.9);      // the top of the attack
  int held = peak(s.samples, 200 * ms, 300 * ms);                 // sustain
  EXPECT_NEAR(held, 32767 * 0.5, 32767 * 0.03);
  EXPECT_LT(peak(s.samples, s.samples.size() - 2 * ms, s.samples.size()), 32767 * 0.05);
  EXPECT_EQ(s.samples.back(), 0);
}

TEST(Synth, EveryWaveSoundsAndEndsAtZero) {
  for (const char* w : {"square", "triangle", "sine", "saw", "noise"}) {
    auto s = one(std::string("sound a\nwave ") + w + " volume 0.5\nfreq 500 slide 900 length 0.2\nvibrato 6 0.5\nend\n");
    // Must stop the test on an empty result, since back() below is undefined on an empty vector.
    ASSERT_FALSE(s.samples.empty()) << w;
    EXPECT_GT(peak(s.samples, 0, s.samples.size()), 32767 * 0.2) << w;
    EXPECT_EQ(s.samples.back(), 0) << w;
  }
}

TEST(Synth, ArpeggioStepsThroughItsNotes) {
  // Count zero crossings in each 50 ms step: the second note is an octave up.
  auto s = one("sound a\nwave square volume 0.5\nfreq 200 length 0.2 attack 0 decay 0 sustain 1 release 0\narp 0.05 200 400\nend\n");
  // Counts sign changes between neighbouring samples, with zero taken as positive.
  auto crossings = [&](size_t a, size_t b) {
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += (s.samples[i - 1] < 0) != (s.samples[i] < 0);
    return n;
  };
  // One 0.05 s step is 2205 samples. Trimming 200 at both ends keeps the change of note out and
  // leaves two windows of 1805 samples, so the counts compare directly: about 16 crossings at 200
  // Hz and 33 at 400 Hz.
  int low = crossings(200, 2205 - 200), high = crossings(2205 + 200, 4410 - 200);
  EXPECT_NEAR(double(high) / low, 2.0, 0.25);
}

TEST(Synth, SameTextSameSamples) {
  const char* t = "sound a\nwave noise volume 0.4\nfreq 3000 slide 300 length 0.2\nend\n";
  // Noise is the wave at risk here: a random generator that carried its state from one render to
  // the next would give different samples.
  EXPECT_EQ(one(t).samples, one(t).samples);
}

// The block without an "end" matters most: the reader has to notice the next "sound" line and
// start afresh there instead of swallowing the good block.
TEST(Synth, BadBlocksAreSkippedAndTheNextLoads) {
  struct Case {
    const char* block;
  } cases[] = {{"sound x\nwave buzz\nend\n"},    {"sound x\nfreq abc\nend\n"},
               {"sound x\nlength 99\nend\n"},    {"sound x\nwobble 3\nend\n"},
               {"sound x\nfreq 440\n"},          {"sound x\narp 0.1\nend\n"},
               {"sound x\nvolume 2\nend\n"},     {"nonsense\n"}};
  for (const Case& c : cases) {
    // The warning count runs on across tests, so only the difference is meaningful.
    int before = pk::asset_text::warnings();
    testing::internal::CaptureStderr();
    auto defs = pk::read_sounds(std::string(c.block) + "sound ok\nfreq 440 length 0.1\nend\n", "s.txt");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pk::asset_text::warnings() - before, 1) << c.block << err;
    ASSERT_EQ(defs.size(), 1u) << c.block;
    EXPECT_EQ(defs[0].name, "ok");
  }
}

TEST(Music, LoopLengthFollowsTempoAndTheLongestTrack) {
  const char* t =
      "music m\ntempo 120\npattern p\nC4 4 E4 4\n"
      "track square\nplay p 2\n"           // a whole bar: 2 s at 120
      "track triangle\nC3 2. R 8 G2 8 C3 1\n"  // a bar and a half longer
      "end\n";
  auto defs = pk::read_music(t, "m.txt");
  ASSERT_EQ(defs.size(), 1u);
  // The triangle track lasts 3/4 + 1/8 + 1/8 + 1 = 2 whole notes, against 1 for the square track.
  // At tempo 120 a whole note takes 2 s, so the loop is 4 s.
  EXPECT_EQ(defs[0].ticks(), 2 * pk::kTicksPerWhole);
  EXPECT_DOUBLE_EQ(defs[0].seconds(), 4.0);
  auto s = pk::render_music(defs[0]);
  EXPECT_EQ(s.samples.size(), size_t(4 * 44100));
  EXPECT_EQ(s.name, "m");
  EXPECT_EQ(pk::render_music(defs[0]).samples, s.samples);
}

TEST(Music, NoteNames) {
  EXPECT_NEAR(pk::note_freq("A4"), 440, 1e-9);
  EXPECT_NEAR(pk::note_freq("A5"), 880, 1e-9);
  EXPECT_NEAR(pk::note_freq("C4"), 261.6256, 1e-3);
  EXPECT_NEAR(pk::note_freq("C#4"), pk::note_freq("Db4"), 1e-9);
  // A frequency of 0 is how note_freq reports a name it does not accept, including lower case and
  // a missing octave.
  for (const char* bad : {"H4", "C", "C9", "c4", "C#", "Cx4"}) EXPECT_EQ(pk::note_freq(bad), 0) << bad;
}

TEST(Music, BadTracksAreSkipped) {
  // In the last case each "play p 1000" multiplies the pattern by 1001: one note would become
  // 1001, then 1,002,001, then over a billion.
  const char* cases[] = {
      "music x\ntempo 5\ntrack square\nC4 4\nend\n",      "music x\ntrack kazoo\nC4 4\nend\n",
      "music x\ntrack square\nC4 5\nend\n",               "music x\ntrack square\nC4\nend\n",
      "music x\ntrack square\nplay nothing\nend\n",       "music x\nC4 4\nend\n",
      "music x\ntrack square\nQ4 4\nend\n",               "music x\ntrack square\nC4 4\n",
      "music x\ntempo 120\nend\n",
      // Doubling a pattern into itself grows it fast; the cap stops it.
      "music x\npattern p\nC4 64\nplay p 1000\nplay p 1000\nplay p 1000\ntrack square\nplay p\nend\n",
  };
  for (const char* c : cases) {
    int before = pk::asset_text::warnings();
    testing::internal::CaptureStderr();
    auto defs = pk::read_music(std::string(c) + "music ok\ntrack square\nC4 4\nend\n", "m.txt");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pk::asset_text::warnings() - before, 1) << c << err;
    ASSERT_EQ(defs.size(), 1u) << c;
    EXPECT_EQ(defs[0].name, "ok");
  }
}

}  // namespace

namespace {
// A device that plays samples: it keeps what it was handed.
class KeepingDevice : public pk::SilentDevice {
 public:
  bool wants_samples() const override { return true; }
  void start(int voice, const pk::Sound& s, bool loop, double pitch) override {
    started.push_back(s.samples);
    SilentDevice::start(voice, s, loop, pitch);
  }
  std::vector<std::vector<int16_t>> started;
};
}  // namespace

// Music and sounds become samples when first played on a device that plays
// samples, never on the silent one, and are then the same as made at once.
TEST(OnDemand, SamplesAreMadeForADeviceThatPlaysThemOnly) {
  const char* m = "music m\ntempo 150\ntrack square\nC4 4 E4 8 R 8 G4 2\nend\n";
  const char* s = "sound s\nwave square\nfreq 440 slide 880 length 0.05\nthen\n"
                  "wave noise freq 200 length 0.031\nend\n";
  auto music = pk::read_music(m, "m.txt");
  auto sound = pk::read_sounds(s, "s.txt");
  ASSERT_EQ(music.size(), 1u);
  ASSERT_EQ(sound.size(), 1u);
  // Rendered directly, as the reference for both mixers below.
  const pk::Sound made[] = {pk::render_music(music[0]), pk::render_sound(sound[0])};

  pk::Mixer silent(std::make_unique<pk::SilentDevice>(4));
  silent.add(pk::music_on_demand(music[0]));
  silent.add(pk::sound_on_demand(sound[0]));
  for (const char* n : {"m", "s"}) EXPECT_TRUE(silent.play(n));
  // Still playing until its length has passed, without a sample made.
  int frames = 0;
  while (silent.is_playing("s") && frames < 1000) silent.frame(), ++frames;
  // The sound has 2205 + 1367 = 3572 samples, about 0.081 s or 4.86 frames at 60 a second, so it
  // ends after 5. The small subtraction keeps rounding error from adding a frame to an exact whole
  // number.
  EXPECT_EQ(frames, int(std::ceil(made[1].seconds() * 60 - 1e-9)));

  auto dev = std::make_unique<KeepingDevice>();
  // Taken before the move, because the mixer owns the device afterwards; the pointer is good only
  // while that mixer lives.
  KeepingDevice* keep = dev.get();
  pk::Mixer playing(std::move(dev));
  playing.add(pk::music_on_demand(music[0]));
  playing.add(pk::sound_on_demand(sound[0]));
  EXPECT_TRUE(playing.play("m"));
  EXPECT_TRUE(playing.play("s"));
  ASSERT_EQ(keep->started.size(), 2u);
  EXPECT_EQ(keep->started[0], made[0].samples);
  EXPECT_EQ(keep->started[1], made[1].samples);
  // Looking a sound up gives it with its samples.
  EXPECT_EQ(silent.find("m")->samples, made[0].samples);
  // Even on the silent mixer, find has to deliver the full samples, and the length must agree with
  // the direct render.
  EXPECT_DOUBLE_EQ(silent.find("m")->seconds(), made[0].seconds());
}
