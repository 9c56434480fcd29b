// Screenshots on disk, SDL events into the game's input, and sound sources.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "platform/al_audio.h"
#include "platform/events.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// A folder for one test, removed when the test leaves its scope. The process id in the name keeps
// test programs running side by side apart; tests within one process use the same name in turn.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("pelko_platform_" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~TempDir() {
    // The error code form of remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Pixels are 0xAARRGGBB. The set includes half-clear and almost clear colours, such as 0x01020304,
// whose colour would be lost if saving multiplied it by the alpha.
TEST(Png, WritesWhatReadsBackPixelForPixel) {
  TempDir dir;
  pk::Image img(5, 3);
  const std::vector<uint32_t> px = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu,
                                    0x00000000u, 0xFF123456u, 0x7F654321u, 0xFFFFFFFFu,
                                    0xFF000000u, 0x01020304u, 0xFFAABBCCu, 0xFFCCBBAAu,
                                    0xFF0F0F0Fu, 0xFFF0F0F0u, 0x40808080u};
  img.px = px;
  std::string path = (dir.path / "shot.png").string();
  ASSERT_TRUE(pk::save_png(img, path));
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, so each pixel takes four
  // bytes in the loop below.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(w, 5);
  ASSERT_EQ(h, 3);
  for (size_t i = 0; i < px.size(); ++i) {
    // stb_image gives bytes in the order red, green, blue, alpha. For 0x01020304 they are 02 03 04
    // 01, and the alpha byte moves back to the top.
    uint32_t got = uint32_t(data[i * 4 + 3]) << 24 | uint32_t(data[i * 4]) << 16 |
                   uint32_t(data[i * 4 + 1]) << 8 | data[i * 4 + 2];
    EXPECT_EQ(got, px[i]) << "pixel " << i;
  }
  stbi_image_free(data);
}

// Two ways to fail: a folder that does not exist, which saving does not create, and a picture with
// no pixels. Each must name its file in the message.
TEST(Png, AFailedWriteSaysSoAndReturnsFalse) {
  TempDir dir;
  pk::Image img(2, 2, 0xFF00FF00u);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(pk::save_png(img, (dir.path / "no_such_folder" / "shot.png").string()));
  EXPECT_FALSE(pk::save_png(pk::Image(), (dir.path / "empty.png").string()));
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("shot.png"), std::string::npos) << err;
  EXPECT_NE(err.find("empty.png"), std::string::npos) << err;
  // The empty picture has to be turned down without leaving a file behind.
  EXPECT_FALSE(fs::exists(dir.path / "empty.png"));
}

struct KeyCase {
  SDL_Keycode sdl;
  int game;
};

// Letters use their capital's code, so SDLK_a, which is 97, becomes 65. Left and right modifiers
// share one code, as do both Enter keys. A key the game does not use gives -1.
TEST(Keys, SdlKeysBecomeTheGamesCodes) {
  const std::vector<KeyCase> cases = {
      {SDLK_a, 65},        {SDLK_m, 77},          {SDLK_z, 90},        {SDLK_0, 48},
      {SDLK_9, 57},        {SDLK_RETURN, 13},     {SDLK_KP_ENTER, 13}, {SDLK_LSHIFT, 16},
      {SDLK_RSHIFT, 16},   {SDLK_LCTRL, 17},      {SDLK_RCTRL, 17},    {SDLK_LALT, 18},
      {SDLK_RALT, 18},     {SDLK_SPACE, 32},      {SDLK_ESCAPE, 27},   {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},       {SDLK_LEFT, 37},       {SDLK_UP, 38},       {SDLK_RIGHT, 39},
      {SDLK_DOWN, 40},     {SDLK_DELETE, 46},     {SDLK_F1, 112},      {SDLK_F12, 123},
      {SDLK_PAGEUP, 33},   {SDLK_PAGEDOWN, 34},   {SDLK_HOME, 36},     {SDLK_END, 35},
      {SDLK_CAPSLOCK, -1}, {SDLK_PRINTSCREEN, -1}};
  for (const auto& c : cases) EXPECT_EQ(pk::game_key(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
}

// Builds a key event by hand, with every other field zero, so the tests need neither a window nor
// SDL's event queue.
SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Events are fed first and seen by the game after the next begin_frame. The result of feed_event
// says whether to go on: false means the player asked to close.
TEST(Events, KeysTextAndCloseReachTheInput) {
  pk::Input in;
  pk::PointerMap m;
  EXPECT_TRUE(pk::feed_event(key(SDL_KEYDOWN, SDLK_x), in, m, nullptr));
  in.begin_frame();
  EXPECT_TRUE(in.pressed('X'));
  // A held key repeating is no new press, and an up after it still lands.
  pk::feed_event(key(SDL_KEYDOWN, SDLK_x, true), in, m, nullptr);
  in.begin_frame();
  EXPECT_TRUE(in.check('X'));
  // Still held but no longer newly pressed, although a repeated key-down came in during the frame.
  EXPECT_FALSE(in.pressed('X'));
  pk::feed_event(key(SDL_KEYUP, SDLK_x), in, m, nullptr);
  pk::feed_event(key(SDL_KEYDOWN, SDLK_CAPSLOCK), in, m, nullptr);  // no code: ignored
  in.begin_frame();
  EXPECT_TRUE(in.released('X'));
  // With X up again, this also shows that Caps Lock did not count as a key.
  EXPECT_FALSE(in.any_key());

  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  SDL_strlcpy(t.text.text, "ñu", sizeof t.text.text);
  pk::feed_event(t, in, m, nullptr);
  in.begin_frame();
  // The two-byte UTF-8 letter must arrive whole.
  EXPECT_EQ(in.text, "ñu");

  SDL_Event q{};
  q.type = SDL_QUIT;
  EXPECT_FALSE(pk::feed_event(q, in, m, nullptr));
  SDL_Event c{};
  c.type = SDL_WINDOWEVENT;
  c.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_FALSE(pk::feed_event(c, in, m, nullptr));
}

// Window coordinates pass through unchanged, while scene coordinates lose the letterbox border and
// are divided by the factor: (216 - 16) / 2 = 100 and (109 - 9) / 2 = 50.
TEST(Events, PointerAndTouchMapToScreenAndScenePixels) {
  pk::Input in;
  pk::PointerMap m;
  m.screen_w = 800, m.screen_h = 450, m.factor = 2, m.offset_x = 16, m.offset_y = 9;
  SDL_Event mv{};
  mv.type = SDL_MOUSEMOTION;
  mv.motion.x = 216, mv.motion.y = 109;
  pk::feed_event(mv, in, m, nullptr);
  SDL_Event bd{};
  bd.type = SDL_MOUSEBUTTONDOWN;
  bd.button.button = SDL_BUTTON_LEFT;
  bd.button.x = 216, bd.button.y = 109;
  pk::feed_event(bd, in, m, nullptr);
  SDL_Event rb = bd;
  rb.button.button = SDL_BUTTON_RIGHT;  // only the left button is the game's
  // Put in the corner on purpose: if the right button counted, the pointer would jump to 0, 0 and
  // the checks below would fail.
  rb.button.x = 0, rb.button.y = 0;
  pk::feed_event(rb, in, m, nullptr);
  in.begin_frame();
  EXPECT_DOUBLE_EQ(in.pointer_wx(), 216);
  EXPECT_DOUBLE_EQ(in.pointer_wy(), 109);
  EXPECT_DOUBLE_EQ(in.pointer_x(), 100);
  EXPECT_DOUBLE_EQ(in.pointer_y(), 50);
  EXPECT_TRUE(in.button_pressed());

  // A finger on an on-screen key holds its code.
  int h = in.add_virtual_key(400, 225, 50, 50, 'J');
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 3;
  // SDL gives finger positions as fractions of the window, so they are scaled by the screen size.
  // The spot falls inside the key, which spans 400 to 450 and 225 to 275.
  f.tfinger.x = 0.525f, f.tfinger.y = 0.55f;  // (420, 247.5) on an 800 x 450 screen
  pk::feed_event(f, in, m, nullptr);
  in.begin_frame();
  // No new touch event comes before this second frame, so the check below shows that the key stays
  // held and is not just a single pulse.
  in.begin_frame();
  EXPECT_TRUE(in.check('J'));
  f.type = SDL_FINGERUP;
  pk::feed_event(f, in, m, nullptr);
  in.begin_frame();
  in.begin_frame();
  EXPECT_FALSE(in.check('J'));
  in.delete_virtual_key(h);
}

TEST(Events, PadButtonsAndStickReachSlotZero) {
  pk::Input in;
  pk::PointerMap m;
  struct Btn {
    Uint8 sdl;
    pk::PadButton game;
  };
  const std::vector<Btn> buttons = {{SDL_CONTROLLER_BUTTON_A, pk::PadButton::face1},
                                    {SDL_CONTROLLER_BUTTON_B, pk::PadButton::face2},
                                    {SDL_CONTROLLER_BUTTON_X, pk::PadButton::face3},
                                    {SDL_CONTROLLER_BUTTON_Y, pk::PadButton::face4},
                                    {SDL_CONTROLLER_BUTTON_START, pk::PadButton::start},
                                    {SDL_CONTROLLER_BUTTON_DPAD_UP, pk::PadButton::up},
                                    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pk::PadButton::down},
                                    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pk::PadButton::left},
                                    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pk::PadButton::right}};
  for (const auto& b : buttons) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = b.sdl;
    pk::feed_event(e, in, m, nullptr);
    // Press and release each get a frame of their own, since both are seen only in the frame they
    // happen.
    in.begin_frame();
    EXPECT_TRUE(in.pad_pressed(b.game)) << int(b.sdl);
    e.type = SDL_CONTROLLERBUTTONUP;
    pk::feed_event(e, in, m, nullptr);
    in.begin_frame();
    EXPECT_TRUE(in.pad_released(b.game)) << int(b.sdl);
  }
  struct Axis {
    Uint8 axis;
    Sint16 value;
    int game_axis;
    double want;
  };
  // Values are divided by 32767. The lowest, -32768, would come out just under -1, so it has to be
  // limited to -1.0. Unlike buttons, the stick is read here without a begin_frame.
  for (Axis a : std::vector<Axis>{{SDL_CONTROLLER_AXIS_LEFTX, 32767, 0, 1.0},
                                  {SDL_CONTROLLER_AXIS_LEFTX, -32768, 0, -1.0},
                                  {SDL_CONTROLLER_AXIS_LEFTY, 16384, 1, 16384 / 32767.0},
                                  {SDL_CONTROLLER_AXIS_LEFTY, 0, 1, 0.0}}) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = a.axis;
    e.caxis.value = a.value;
    pk::feed_event(e, in, m, nullptr);
    EXPECT_DOUBLE_EQ(in.pad_axis(a.game_axis), a.want) << a.value;
  }
  // The right stick is not the game's.
  SDL_Event r{};
  r.type = SDL_CONTROLLERAXISMOTION;
  r.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
  r.caxis.value = 30000;
  pk::feed_event(r, in, m, nullptr);
  // The left stick was last pushed to -1.0 in the loop above; the right stick's 30000 must not
  // replace it.
  EXPECT_DOUBLE_EQ(in.pad_axis(0), -1.0);
}

TEST(HeadlessPlatform, KeepsWindowValuesAndPlaysSilently) {
  // Has to be set before the platform is made, because SDL picks its video driver when it starts.
  // The dummy driver needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto p = pk::make_headless_platform();
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->headless());
  pk::Input in;
  EXPECT_TRUE(p->poll(in));
  double fps = 0, real = 0;
  // Both values start at zero, so the 60s checked below must come from this call.
  p->wait_frame(fps, real);
  EXPECT_EQ(fps, 60);
  EXPECT_EQ(real, 60);
  p->window().set_size(1152, 648);
  p->window().set_fullscreen(true);
  EXPECT_EQ(p->window().width(), 1152);
  EXPECT_TRUE(p->window().fullscreen());
  auto dev = p->make_audio();
  ASSERT_TRUE(dev);
  EXPECT_NE(dynamic_cast<pk::SilentDevice*>(dev.get()), nullptr);
}

// With no device to open, the audio library and the sound layer under it say
// nothing; the game's one line is its own. Run in a child, whose audio
// library reads this configuration at its first use (so this test runs before
// any other that opens a device in this process).
TEST(OpenAl, NoDeviceIsQuiet) {
  std::string dir = ::testing::TempDir();
  std::string conf = dir + "pelko_no_device.conf", log = dir + "pelko_no_device.log";
  {
    // The inner block closes the file before the fork, so the configuration is fully on disk when
    // the child reads it.
    std::ofstream f(conf);
    f << "[general]\ndrivers=alsa\n[alsa]\ndevice=pelko_no_such_device\n";
  }
  // The redirected stderr and the changed environment stay in the child, and the other tests keep
  // theirs.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!std::freopen(log.c_str(), "w", stderr)) _exit(3);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_LOGLEVEL");
    // The environment variable takes precedence over the drivers line in the file, so a value set
    // outside would defeat the configuration.
    unsetenv("ALSOFT_DRIVERS");
    std::string why;
    auto dev = pk::make_openal_device(&why);
    // _exit does not flush stdio buffers, so without this a buffered message would never reach the
    // log and the test would pass wrongly.
    std::fflush(stderr);
    // The exit code carries the result: 0 for no device and the expected reason, 2 for a device
    // that opened, 4 for another reason; 3 above means the log could not be opened. _exit also
    // keeps the child from running the parent's exit handlers.
    _exit(dev ? 2 : why == "no sound device" ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // False when a signal ended the child, so a crash in the audio library is not read as an exit
  // code.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "a device opened after all";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(log);
  std::stringstream said;
  said << in.rdbuf();
  // Read only after the child has ended, so the log is complete.
  EXPECT_EQ(said.str(), "");
}

// A device that renders to nowhere, so the test needs no sound card.
TEST(OpenAl, SourcesLoopPauseAndStop) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::string why;
  auto dev = pk::make_openal_device(&why);
  if (!dev) GTEST_SKIP() << "no OpenAL device: " << why;
  // Voices are numbered from 0 to 31, which makes 99 and -1 below out of range.
  EXPECT_EQ(dev->voices(), 32);
  pk::Sound s;
  s.name = "snd_test";
  s.samples.assign(44100, 1000);
  dev->start(3, s, true, 1.5);
  EXPECT_FALSE(dev->finished(3)) << "a looping sound plays on";
  dev->pause(3);
  // A paused voice must not look free, or its sound could be lost before it is resumed.
  EXPECT_FALSE(dev->finished(3)) << "a paused sound has not finished";
  dev->resume(3);
  EXPECT_FALSE(dev->finished(3));
  dev->set_pitch(3, 0);  // no pitch is too low to set
  dev->set_gain(3, 0.5);
  dev->stop(3);
  EXPECT_TRUE(dev->finished(3));
  EXPECT_TRUE(dev->finished(4)) << "a voice never used is free";
  pk::Sound empty;
  dev->start(5, empty, false, 1);
  EXPECT_TRUE(dev->finished(5)) << "a sound with no samples ends at once";
  // Out-of-range voices are ignored.
  dev->start(99, s, false, 1);
  dev->stop(-1);
  // A voice that does not exist reports itself finished, so nobody waits for it.
  EXPECT_TRUE(dev->finished(99));

  // A sound replaced under the same name plays its new samples.
  dev->start(6, s, true, 1);
  // Voice 6 is still looping the old samples at this point. OpenAL refuses to refill a buffer that
  // a source is using, so the new samples cannot simply be written over the old ones.
  s.samples.assign(22050, -1000);
  dev->start(7, s, true, 1);
  EXPECT_FALSE(dev->finished(7));
}

}  // namespace
