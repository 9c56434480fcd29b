// Keys (simulated, remapped, on-screen), the mixer's voice pool, the silent
// device's clock, and the seeded generator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/random.h"

namespace {

// Gathers the three answers about a key, so one comparison checks them together; the stream
// operator below lets a failed expectation print them.
struct KeyState {
  bool held, pressed, released;
  bool operator==(const KeyState&) const = default;
};
KeyState state(const pk::Input& in, int code) {
  return {in.check(code), in.pressed(code), in.released(code)};
}
std::ostream& operator<<(std::ostream& o, const KeyState& k) {
  return o << "held " << k.held << " pressed " << k.pressed << " released " << k.released;
}

TEST(Input, SimulatedKeysArePressedHeldAndReleasedFrameByFrame) {
  pk::Input in;
  const int z = 'Z';
  // A press only waits until begin_frame takes it in; pressed then holds for that one frame, while
  // held lasts until a release has been taken in the same way.
  in.key_press(z);
  EXPECT_EQ(state(in, z), (KeyState{false, false, false}));  // seen from the next frame
  in.begin_frame();
  EXPECT_EQ(state(in, z), (KeyState{true, true, false}));
  in.begin_frame();
  EXPECT_EQ(state(in, z), (KeyState{true, false, false}));
  in.key_release(z);
  in.begin_frame();
  EXPECT_EQ(state(in, z), (KeyState{false, false, true}));
  in.begin_frame();
  EXPECT_EQ(state(in, z), (KeyState{false, false, false}));
  // Codes outside the table are simply never down.
  in.key_press(-3);
  // One code below the table and one above it; neither may disturb the state, so any_key stays
  // false too.
  in.key_press(9999);
  in.begin_frame();
  EXPECT_FALSE(in.check(-3));
  EXPECT_FALSE(in.check(9999));
  EXPECT_FALSE(in.any_key());
}

TEST(Input, ARemappedKeyActsAsItsTarget) {
  pk::Input in;
  in.set_map('X', pk::vk::shift);
  // The mapping is applied as the raw key comes in: Shift reports the press and X itself reads as
  // up.
  in.raw_key('X', true);
  in.begin_frame();
  EXPECT_EQ(state(in, pk::vk::shift), (KeyState{true, true, false}));
  EXPECT_FALSE(in.check('X'));
  in.raw_key('X', false);
  in.begin_frame();
  EXPECT_EQ(state(in, pk::vk::shift), (KeyState{false, false, true}));
  // With both X and Shift itself down, letting go of one keeps Shift held.
  in.raw_key('X', true);
  in.raw_key(pk::vk::shift, true);
  in.begin_frame();
  // Shift now has one of its two sources left, so the frame shows neither a release nor a new
  // press; the release comes only when the last source goes.
  in.raw_key('X', false);
  in.begin_frame();
  EXPECT_EQ(state(in, pk::vk::shift), (KeyState{true, false, false}));
  in.raw_key(pk::vk::shift, false);
  in.begin_frame();
  EXPECT_EQ(state(in, pk::vk::shift), (KeyState{false, false, true}));
  // Keys without a mapping are untouched.
  in.raw_key('A', true);
  in.begin_frame();
  EXPECT_TRUE(in.pressed('A'));
}

TEST(Input, OnScreenKeysAreHeldWhileThePointerPressesInsideThem) {
  pk::Input in;
  // The last two sizes are width and height, so the key covers x 10 to 50 and y 10 to 30: (45, 25)
  // is inside and (60, 25) is outside.
  int h = in.add_virtual_key(10, 10, 40, 20, pk::vk::space);
  EXPECT_TRUE(in.virtual_key_exists(h));
  struct Step {
    double wx, wy;
    bool button;
    KeyState space;
  };
  // The rows share one Input and must run in this order, since pressed and released depend on the
  // row before.
  const Step steps[] = {
      {20, 20, false, {false, false, false}},  // over it, not pressed
      {20, 20, true, {true, true, false}},     // pressed inside
      {45, 25, true, {true, false, false}},    // still inside
      {60, 25, true, {false, false, true}},    // slid out
      {30, 15, true, {true, true, false}},     // back in
      {30, 15, false, {false, false, true}},   // let go
      {5, 5, true, {false, false, false}},     // pressed outside
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    // The two pairs differ so that the test tells which one the key goes by: at (60, 25) the
    // halved point (30, 12.5) would still be inside, yet a release is expected.
    in.raw_pointer(s.wx / 2, s.wy / 2, s.wx, s.wy);
    in.raw_button(s.button);
    in.begin_frame();
    EXPECT_EQ(state(in, pk::vk::space), s.space);
  }
  // A finger works the same way; deleting the key lets it go.
  in.raw_button(false);
  // The button is up by now, so the touch alone must hold the key; it is still down when the key
  // is deleted.
  in.raw_touch(1, true, 20, 20);
  in.begin_frame();
  EXPECT_TRUE(in.check(pk::vk::space));
  in.delete_virtual_key(h);
  in.begin_frame();
  EXPECT_FALSE(in.check(pk::vk::space));
  EXPECT_FALSE(in.virtual_key_exists(h));
}

// --- audio

pk::Sound tone(const std::string& name, double seconds) {
  // Silence of the right length: the sample count is seconds times the sound's rate, cut to a
  // whole number, and that is what sets how long it plays.
  pk::Sound s;
  s.name = name;
  s.samples.assign(size_t(seconds * s.rate), 0);
  return s;
}

// A mixer over a silent device with the given number of voices. The four one-second sounds last 60
// frames, and the short one lasts six.
struct Sounds {
  pk::Mixer mixer;
  explicit Sounds(int voices) : mixer(std::make_unique<pk::SilentDevice>(voices)) {
    for (const char* n : {"a", "b", "c", "d"}) mixer.add(tone(n, 1.0));
    mixer.add(tone("short", 0.1));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) mixer.frame();
  }
};

TEST(Audio, AFullPoolGivesTheLowestPriorityVoiceToANewSound) {
  Sounds s(2);
  EXPECT_TRUE(s.mixer.play("a", 1));
  EXPECT_TRUE(s.mixer.play("b", 5));
  // The pool holds a at 1 and b at 5, so 3 beats only a. The playing list comes in name order, not
  // in the order the sounds started.
  EXPECT_TRUE(s.mixer.play("c", 3));  // takes a's voice
  EXPECT_EQ(s.mixer.playing(), (std::vector<std::string>{"b", "c"}));
  EXPECT_FALSE(s.mixer.play("d", 0));  // below everything playing
  EXPECT_EQ(s.mixer.playing(), (std::vector<std::string>{"b", "c"}));
  // b has played longer than c, but at priority 5 it is not up for replacement; age counts only
  // among the lowest.
  EXPECT_TRUE(s.mixer.play("d", 3));  // equal priority: the oldest goes
  EXPECT_EQ(s.mixer.playing(), (std::vector<std::string>{"b", "d"}));
  // An unknown name fails before any voice is taken, even at the highest priority used here.
  EXPECT_FALSE(s.mixer.play("nothing by this name", 9));
  EXPECT_EQ(s.mixer.playing(), (std::vector<std::string>{"b", "d"}));
  s.mixer.stop("b");
  EXPECT_TRUE(s.mixer.play("a", 0));  // a free voice needs no priority
  EXPECT_EQ(s.mixer.playing(), (std::vector<std::string>{"a", "d"}));
}

TEST(Audio, TheSilentDeviceKeepsTime) {
  struct Case {
    const char* what;
    double pitch;
    bool loop;
    bool pause_at_2;
    // still_at is the last frame count at which the sound must still play, over_at the first at
    // which it must have ended; -1 means no end is expected.
    int still_at, over_at;  // frames
  };
  // 0.1 s is six frames at 60 per second.
  const Case cases[] = {
      {"plain", 1, false, false, 5, 6},          {"double pitch", 2, false, false, 2, 3},
      {"half pitch", 0.5, false, false, 11, 12}, {"paused for a while", 1, false, true, 25, 26},
      {"looping", 1, true, false, 100, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sounds s(4);
    ASSERT_TRUE(s.mixer.play("short", 0, c.loop));
    s.mixer.set_pitch("short", c.pitch);
    int f = 0;
    for (; f < c.still_at; ++f) {
      // Pausing and resuming happen before the frame runs, so frames 2 to 21 do not count towards
      // the sound's length.
      if (c.pause_at_2 && f == 2) s.mixer.pause("short");
      if (c.pause_at_2 && f == 22) s.mixer.resume("short");
      s.frames(1);
      if (f + 1 == c.still_at) break;
    }
    EXPECT_TRUE(s.mixer.is_playing("short")) << "after " << c.still_at << " frames";
    if (c.over_at > 0) {
      s.frames(c.over_at - c.still_at);
      EXPECT_FALSE(s.mixer.is_playing("short")) << "after " << c.over_at << " frames";
    }
  }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  // Mixes the three kinds of draw from one generator, so equal lists mean that all of them follow
  // from the seed alone.
  auto draw = [](uint64_t seed) {
    pk::Random r(seed);
    std::vector<double> v;
    for (int i = 0; i < 50; ++i) v.push_back(r.unit());
    for (int i = 0; i < 50; ++i) v.push_back(double(r.irandom(6)));
    for (int i = 0; i < 20; ++i) v.push_back(r.choose({1.0, 2.0, 3.0}));
    return v;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
  pk::Random r(7);
  // Moves the generator on first, so that reseed has to bring it back to the start of the
  // sequence.
  for (int i = 0; i < 10; ++i) r.next();
  r.reseed(7);
  EXPECT_EQ(r.unit(), pk::Random(7).unit());
  for (int i = 0; i < 1000; ++i) {
    double u = r.unit();
    ASSERT_GE(u, 0);
    ASSERT_LT(u, 1);
    // Both ends are included: irandom(3) may give 0, 1, 2 or 3, and irange(-2, 2) may give either
    // limit.
    long k = r.irandom(3);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 3);
    long m = r.irange(-2, 2);
    ASSERT_GE(m, -2);
    ASSERT_LE(m, 2);
  }
  // A bound of zero or below gives 0 and not a negative number.
  EXPECT_EQ(r.irandom(0), 0);
  EXPECT_EQ(r.irandom(-5), 0);
}

}  // namespace
