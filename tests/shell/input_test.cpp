/*
 * Drives the persistent controller with raw input, frame by frame, and reads the key state the
 * game would see. Gamepad sticks and buttons, on-screen keys and the key_br latch all end up as
 * ordinary key codes, so tests set a raw signal, run a frame or two and look at input.check or
 * input.pressed. A pad has to be connected before the first frame to be used. The on-screen keys
 * come and go through user events of the controller: 2 and 3 add the two groups, 4 and 5 remove
 * them.
 */
#include <gtest/gtest.h>

#include "shell/inhibidor_vk.h"
#include "shell/key_br.h"
#include "shell_world.h"

namespace pelko::test {

class PadInput : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    input.pad_connect(true);  // slot 0 is tested once, when the controller is made
    boot();
    run(1);
  }
  // Frames (of `frames`) in which `code` was pressed, and whether it is held at the end.
  int presses(int code, int frames) {
    int n = 0;
    for (int i = 0; i < frames; ++i) {
      run(1);
      // pressed is true only in the frame a key goes down, so a key held through all the frames
      // counts once.
      n += input.pressed(code);
    }
    return n;
  }
};

// A value of exactly 0.5 already counts, in either direction. The 20 frames with one press show
// that holding the stick does not repeat the key.
TEST_F(PadInput, AStickHeldPastHalfwayGivesOnePressAndLettingGoReleases) {
  struct Case {
    int axis;
    double value;
    int key;
  } cases[] = {{1, -0.5, 87}, {1, 0.5, 83}, {0, -0.9, 65}, {0, 0.7, 68}};
  for (const Case& c : cases) {
    input.raw_pad_axis(c.axis, c.value);
    EXPECT_EQ(presses(c.key, 20), 1) << "key " << c.key;
    EXPECT_TRUE(input.check(c.key)) << "key " << c.key;
    input.raw_pad_axis(c.axis, 0);
    run(2);
    EXPECT_FALSE(input.check(c.key)) << "key " << c.key << " stays down after the stick is let go";
  }
}

TEST_F(PadInput, AStickShortOfHalfwayPressesNothing) {
  input.raw_pad_axis(0, 0.49);
  EXPECT_EQ(presses(68, 10), 0);
  EXPECT_FALSE(input.check(68));
}

TEST_F(PadInput, ButtonsHoldTheirKeysAndReleaseThem) {
  struct Case {
    pk::PadButton b;
    int key;
  } cases[] = {{pk::PadButton::face2, 38}, {pk::PadButton::face1, 40}, {pk::PadButton::face3, 37},
               {pk::PadButton::face4, 37}, {pk::PadButton::start, 13}, {pk::PadButton::up, 87},
               {pk::PadButton::down, 83},  {pk::PadButton::left, 65},  {pk::PadButton::right, 68}};
  for (const Case& c : cases) {
    input.raw_pad_button(c.b, true);
    EXPECT_EQ(presses(c.key, 10), 1) << pk::Input::pad_button_name(c.b);
    EXPECT_TRUE(input.check(c.key)) << pk::Input::pad_button_name(c.b);
    // face3 and face4 share key 37, so it must be up again before the next row can count a new
    // press.
    input.raw_pad_button(c.b, false);
    run(2);
    EXPECT_FALSE(input.check(c.key)) << pk::Input::pad_button_name(c.b);
  }
}

// The pad side may release only a key it pressed itself: D survives the stick coming back to the
// middle, and key 38 is not lifted by a pad whose buttons are up.
TEST_F(PadInput, TheTranslationLeavesAKeyTheKeyboardHoldsAlone) {
  input.raw_key(68, true);  // D held on the keyboard
  input.raw_pad_axis(0, 1);
  run(3);
  input.raw_pad_axis(0, 0);
  run(3);
  EXPECT_TRUE(input.check(68)) << "letting go of the stick released the key the player holds";
  input.raw_key(38, true);  // jump held on the keyboard, pad buttons up
  run(3);
  EXPECT_TRUE(input.check(38));
}

TEST_F(ShellTest, APadPluggedInAfterStartIsIgnored) {
  boot();
  run(1);
  input.pad_connect(true);
  input.raw_pad_axis(0, 1);
  run(5);
  EXPECT_DOUBLE_EQ(ctl().gamepad, 0);
  EXPECT_FALSE(input.check(68));
}

// The window's platform (and an input script's "0 pad connect") reports a pad
// that was there all along with its first events, after the first scene is
// built: that pad is the one the game starts with.
TEST_F(ShellTest, APadReportedBeforeTheFirstFrameIsThePadOfTheRun) {
  boot();
  EXPECT_DOUBLE_EQ(ctl().gamepad, 0);
  input.pad_connect(true);
  input.raw_pad_axis(0, 1);
  run(2);
  EXPECT_DOUBLE_EQ(ctl().gamepad, 1);
  EXPECT_TRUE(input.check(68));
}

// ---------------------------------------------------------------- on-screen keys

class OnScreenKeys : public ShellTest {
 protected:
  // Returns null for a removed key. The pointer leads into the input's own list, so look keys up
  // after the last one was added.
  const pk::Input::VKey* key(int handle) {
    for (const auto& k : input.virtual_keys())
      if (k.handle == handle) return &k;
    return nullptr;
  }
};

// Positions are in view units and the window is twice as large: the right key at 66, 150 lands at
// 132, 300. Handles 0 to 3 come from user(2), 4 to 8 from user(3).
TEST_F(OnScreenKeys, ClassicKeysAreScaledByTheWindowAndCarryTheKeyMap) {
  boot();
  run(2);
  persistent& p = ctl();
  p.user(2);
  p.user(3);
  EXPECT_DOUBLE_EQ(p.vk_movimientos, 1);
  EXPECT_DOUBLE_EQ(p.vk_saltos, 1);
  struct Case {
    int handle;
    double x, y, w, h;
    int code;
  } cases[] = {{0, 34, 118, 32, 32, 87},  {1, 34, 182, 32, 32, 83},  {2, 2, 150, 32, 32, 65},
               {3, 66, 150, 32, 32, 68},  {4, 318, 182, 32, 32, 38}, {5, 350, 150, 32, 32, 40},
               {6, 286, 150, 32, 32, 37}, {7, 176, 199, 32, 14, 13}, {8, 318, 118, 32, 32, 37}};
  for (const Case& c : cases) {
    const auto* k = key(p.mobile_keys[size_t(c.handle)]);
    ASSERT_NE(k, nullptr) << "handle " << c.handle;
    EXPECT_DOUBLE_EQ(k->x, c.x * 2) << "handle " << c.handle;
    EXPECT_DOUBLE_EQ(k->y, c.y * 2) << "handle " << c.handle;
    EXPECT_DOUBLE_EQ(k->w, c.w * 2) << "handle " << c.handle;
    EXPECT_DOUBLE_EQ(k->h, c.h * 2) << "handle " << c.handle;
    EXPECT_EQ(k->code, c.code) << "handle " << c.handle;
  }
  EXPECT_EQ(world->count(inhibidor_vk::desc()), 1);

  // A touch on the right key holds 'D' until it lifts.
  input.raw_touch(1, true, (66 + 10) * 2, (150 + 10) * 2);
  run(1);
  EXPECT_TRUE(input.check(68));
  input.raw_touch(1, false, 0, 0);
  run(1);
  EXPECT_FALSE(input.check(68));

  p.user(4);
  p.user(5);
  EXPECT_TRUE(input.virtual_keys().empty());
  EXPECT_EQ(world->count(inhibidor_vk::desc()), 0);
  EXPECT_DOUBLE_EQ(p.vk_movimientos, 0);
  EXPECT_DOUBLE_EQ(p.vk_saltos, 0);
}

// Compared with the classic layout the up key starts at 80 rather than 118 and is 64 high rather
// than 32, the left key begins outside the view, and handle 8 sends T instead of key 37.
TEST_F(OnScreenKeys, NorvaKeysOutsideEditingSitHigherAndTheFifthTogglesTheLatch) {
  boot();
  run(2);
  global.norva_style = 1;
  persistent& p = ctl();
  p.user(2);
  p.user(3);
  const auto* up = key(p.mobile_keys[0]);
  ASSERT_NE(up, nullptr);
  EXPECT_DOUBLE_EQ(up->y, 80 * 2);
  EXPECT_DOUBLE_EQ(up->h, 64 * 2);
  const auto* left = key(p.mobile_keys[2]);
  ASSERT_NE(left, nullptr);
  EXPECT_DOUBLE_EQ(left->x, -34 * 2);
  const auto* fifth = key(p.mobile_keys[8]);
  ASSERT_NE(fifth, nullptr);
  EXPECT_EQ(fifth->code, 'T');
  EXPECT_DOUBLE_EQ(fifth->x, 320 * 2);
}

TEST_F(OnScreenKeys, InTheEditorNoEnterKeyIsMadeAndNoneRemoved) {
  pk::World& w = make();
  pk::SceneDef s;
  s.name = "rm_editor";
  s.instances.push_back({"persistent", 0, 0});
  w.add_scene(s);
  w.start("rm_editor");
  run(2);
  persistent& p = ctl();
  p.user(3);
  EXPECT_EQ(p.mobile_keys[7], 0);
  EXPECT_EQ(input.virtual_keys().size(), 4u);
  // An Enter key left from another scene is not the editor's to remove.
  p.mobile_keys[7] = input.add_virtual_key(0, 0, 10, 10, 13);
  p.user(5);
  // Only the planted key remains: the other four are removed, and slot 7 keeps its handle.
  EXPECT_EQ(input.virtual_keys().size(), 1u);
  EXPECT_NE(p.mobile_keys[7], 0);
}

// Adding again must drop the four keys of the first call, or their overwritten handles could no
// longer be used to remove them.
TEST_F(OnScreenKeys, AddingAGroupTwiceLeavesNoKeyBehind) {
  boot();
  run(2);
  persistent& p = ctl();
  p.user(2);
  p.user(2);
  EXPECT_EQ(input.virtual_keys().size(), 4u);
  p.user(4);
  EXPECT_TRUE(input.virtual_keys().empty());
}

TEST_F(ShellTest, TappingTheLatchTwiceTurnsItOnAndOffAndLeavesTheThrowKeyUp) {
  boot();
  run(1);
  key_br* b = world->create<key_br>(0, 0);
  ASSERT_NE(b, nullptr);
  // raw_pointer takes the view position and then the window position, which is twice as large.
  // Press and release get a frame each, so two taps are two presses.
  auto tap = [&](double px, double py) {
    input.raw_pointer(px, py, px * 2, py * 2);
    input.raw_button(true);
    run(1);
    input.raw_button(false);
    run(1);
  };
  run(1);
  tap(350, 120);
  EXPECT_DOUBLE_EQ(global.key_br, 1);
  run(2);
  EXPECT_TRUE(input.check(37)) << "the latch holds the throw/grab key";
  EXPECT_DOUBLE_EQ(b->image_index, 1);
  tap(320, 120);  // on the edge: not strictly inside
  EXPECT_DOUBLE_EQ(global.key_br, 1);
  tap(350, 120);
  EXPECT_DOUBLE_EQ(global.key_br, 0);
  run(2);
  EXPECT_FALSE(input.check(37));
  EXPECT_DOUBLE_EQ(b->image_index, 0);
}

// The tap, the picture and the held key follow one another over three frames, since a key pressed
// by the button is seen by check a frame later. The pointer stays over the button, so the second
// tap needs only the press.
TEST_F(ShellTest, TheLatchShowsAndHoldsFromTheFrameAfterTheTap) {
  boot();
  run(1);
  key_br* b = world->create<key_br>(0, 0);
  ASSERT_NE(b, nullptr);
  run(1);
  input.raw_pointer(350, 120, 700, 240);
  input.raw_button(true);
  run(1);  // the tap: the latch turns on, the button still shows it off
  EXPECT_DOUBLE_EQ(global.key_br, 1);
  EXPECT_DOUBLE_EQ(b->image_index, 0);
  input.raw_button(false);
  run(1);  // the latch shows on and presses the key
  EXPECT_DOUBLE_EQ(b->image_index, 1);
  EXPECT_FALSE(input.check(37));
  run(1);
  EXPECT_TRUE(input.check(37));
  input.raw_button(true);
  run(1);  // the tap that turns it off lets go in the same frame
  EXPECT_DOUBLE_EQ(global.key_br, 0);
  input.raw_button(false);
  run(1);
  EXPECT_FALSE(input.check(37));
  EXPECT_DOUBLE_EQ(b->image_index, 0);
}

TEST_F(ShellTest, OnScreenKeysAreManagedOnlyWithTouchOnAndWanted) {
  struct Case {
    bool touch;
    double wanted;
    size_t keys;
  } cases[] = {{true, 1, 9}, {false, 1, 0}, {true, 0, 0}};
  for (const Case& c : cases) {
    // SetUp runs again by hand because all rows share one test, and the fresh Input keeps virtual
    // keys of the row before from being counted.
    SetUp();
    world.reset();
    input = pk::Input{};
    opt.touch = c.touch;
    boot();
    EXPECT_DOUBLE_EQ(ctl().modo_android, c.touch ? 1 : 0);
    global.controles_tactiles = c.wanted;
    touch_keys(*world, {4, 5, 2, 3});
    EXPECT_EQ(input.virtual_keys().size(), c.keys) << c.touch << c.wanted;
    touch_keys(*world, {4, 5});
    EXPECT_TRUE(input.virtual_keys().empty());
  }
}

}  // namespace pelko::test

namespace pelko::test {

TEST_F(ShellTest, TheInhibitorCoversTheDirectionPadOfEitherStyle) {
  if (!shared_assets().find_sprite("spr_inhibidor_vk"))
    GTEST_SKIP() << "the game's art is not loaded in this build";
  boot();
  run(2);
  ctl().user(2);
  auto* v = world->first<inhibidor_vk>();
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(v->visible);
  struct Rect {
    double x, y, w, h;
  } pads[] = {{34, 118, 32, 32}, {34, 182, 32, 32}, {2, 150, 32, 32}, {66, 150, 32, 32},
              {32, 112, 32, 64}, {32, 182, 32, 34}, {0, 164, 30, 32}, {66, 164, 64, 32},
              {32, 80, 32, 64},  {32, 178, 32, 38}, {0, 144, 30, 32}, {66, 144, 64, 32}};
  // Tests the four corner pixels of each key; the last pixel is at x + w - 1, and the added 0.5
  // aims at a pixel's middle. A key from 34 with width 32 is probed at 34.5 and 65.5.
  for (const Rect& r : pads)
    for (double px : {r.x, r.x + r.w - 1})
      for (double py : {r.y, r.y + r.h - 1})
        EXPECT_EQ(world->at_point(px + 0.5, py + 0.5, inhibidor_vk::desc()), v) << px << "," << py;
  EXPECT_EQ(world->at_point(200, 150, inhibidor_vk::desc()), nullptr);
}

}  // namespace pelko::test
