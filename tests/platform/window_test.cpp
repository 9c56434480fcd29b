// The window backend on SDL's dummy video driver: no display needed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input.h"
#include "platform/platform.h"

namespace {

TEST(WindowPlatform, RunsAFrameMapsTouchesAndEndsOnClose) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // OpenAL Soft reads this when it opens a device, so it is set before the platform exists; the
  // null driver needs no sound hardware.
  setenv("ALSOFT_DRIVERS", "null", 1);
  std::string err;
  auto p = pk::make_sdl_platform(768, 432, &err);
  if (!p) GTEST_SKIP() << "no window here: " << err;
  EXPECT_FALSE(p->headless());
  pk::Gfx& g = p->gfx();
  EXPECT_EQ(g.screen_w(), 768);
  // Drawing on the scene is not touched by the window's logical size.
  for (int frame = 0; frame < 2; ++frame) {
    g.begin_frame();
    g.set_target(pk::Target::Scene);
    g.clear(0x336699);
    // The far corner belongs to a filled rectangle: 12, 21 is red and 13, 21 is already
    // background.
    g.rect(10, 20, 12, 21, 0xFF0000, 1, false);
    g.end_frame();
    g.present();
    pk::Image view = g.read_view();
    EXPECT_EQ(view.at(5, 5) & 0xFFFFFFu, 0x336699u);
    EXPECT_EQ(view.at(12, 21) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(view.at(13, 21) & 0xFFFFFFu, 0x336699u);
    EXPECT_EQ(g.capture_scene().at(10, 20) & 0xFFFFFFu, 0xFF0000u);
  }

  p->window().set_vsync(true);
  EXPECT_TRUE(p->window().vsync());
  EXPECT_GT(p->window().display_w(), 0);
  EXPECT_TRUE(p->make_audio() != nullptr);

  pk::Input in;
  EXPECT_TRUE(p->poll(in));
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 1;
  // SDL gives touch positions as fractions of the window: 0.5 of 768 is 384 and 0.25 of 432 is
  // 108.
  f.tfinger.x = 0.5f, f.tfinger.y = 0.25f;
  SDL_PushEvent(&f);
  // Pushing the event only queues it. The key is in place before poll() takes the event out and
  // turns it into a touch.
  int h = in.add_virtual_key(374, 98, 20, 20, 'K');  // around (384, 108)
  EXPECT_TRUE(p->poll(in));
  in.begin_frame();
  in.begin_frame();
  EXPECT_TRUE(in.check('K')) << "a touch at the middle-top lands on screen pixel 384, 108";
  // The event is reused, so the finger id is still 1 and the release belongs to the touch above.
  f.type = SDL_FINGERUP;
  SDL_PushEvent(&f);
  EXPECT_TRUE(p->poll(in));
  in.begin_frame();
  in.begin_frame();
  EXPECT_FALSE(in.check('K'));

  in.delete_virtual_key(h);

  // A wider window letterboxes: a quarter of the way across 1000 pixels is
  // 250, less the 116-pixel bar on the left: screen pixel 134.
  p->window().set_size(1000, 432);
  EXPECT_TRUE(p->poll(in));
  g.present();
  h = in.add_virtual_key(130, 104, 8, 8, 'L');
  f.type = SDL_FINGERDOWN;
  // The height of the touch is still 0.25, so it lands at 134, 108, inside the key's 130 to 138
  // and 104 to 112. Without taking off the bar it would be at 250 and miss.
  f.tfinger.x = 0.25f;
  SDL_PushEvent(&f);
  EXPECT_TRUE(p->poll(in));
  in.begin_frame();
  in.begin_frame();
  EXPECT_TRUE(in.check('L')) << "the black bars are not counted in screen pixels";
  in.delete_virtual_key(h);

  // Both start at 0, so the checks below also show that wait_frame() wrote to them.
  double fps = 0, real = 0;
  p->wait_frame(fps, real);
  EXPECT_GT(fps, 0);
  EXPECT_GT(real, 0);

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  EXPECT_FALSE(p->poll(in)) << "closing the window ends the game";
}

TEST(WindowPlatform, NoVideoGivesNullAndTheReason) {
  setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  std::string err;
  auto p = pk::make_sdl_platform(768, 432, &err);
  // The environment belongs to the whole process. The working driver is put back before anything
  // is checked, so that later tests can still open a window.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_FALSE(p);
  EXPECT_NE(err.find("cannot start video"), std::string::npos) << err;
  EXPECT_GT(err.size(), std::string("cannot start video: ").size()) << "SDL's own words follow";
}

}  // namespace

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/kind.h"
#include "engine/world.h"

namespace {

class tst_figure : public pk::Instance {
  PK_KIND(tst_figure, pk::Instance)
 public:
  static void contacts(pk::ContactTable&) {}
  void on_draw() override {
    // The sprite goes through the usual instance drawing, the rest through direct calls to the
    // world's draw interface, so each way of rounding a half pixel is seen.
    draw_self();
    // Parts, rectangles and lines at the same half-pixel places.
    if (sprite_index) world->draw.sprite_part(sprite_index, 0, 2, 1, 5, 4, x + 20.5, y + 0.5);
    world->draw.rect_color(x - 10.5, y + 20.5, x - 2.5, y + 24.5, 0x40C0F0, 1, false);
    world->draw.rect_color(x + 30.5, y + 20.5, x + 36.5, y + 27.5, 0xF0C040, 1, true);
  }
};
PK_DEFINE_KIND(tst_figure)

// An asymmetric picture, so a mirrored or shifted copy cannot pass for it.
pk::Sprite figure() {
  pk::Sprite s;
  s.name = "tst_figure";
  s.w = 9, s.h = 7;
  s.xorig = 4, s.yorig = 3;
  pk::Image img(9, 7);
  // Holes fall where 3x + 5y divides by 4, as at 1, 1, but the left column is always solid. Red
  // grows by 28 a column and green by 36 a row, at most 224 and 216, so no two drawn pixels share
  // a colour.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      if ((x * 3 + y * 5) % 4 != 0 || x == 0) img.at(x, y) = 0xFF000000u | uint32_t(x * 28) << 16 | uint32_t(y * 36) << 8 | 0x60;
  s.frames.push_back(img);
  s.build_masks();
  return s;
}

// One frame of the same scene: figures at half-pixel positions, mirrored,
// scaled, see-through, tinted and turned.
pk::Image draw_scene(pk::Platform& plat, bool from_view) {
  // Everything but the platform is new in each call. The objects handed to the world are declared
  // before it and so outlive it.
  pk::Assets assets;
  const pk::Sprite* s = assets.add_sprite(figure());
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  pk::Input input;
  pk::World world{plat.gfx(), mixer, input, plat.window(), assets};
  pk::SceneDef sc;
  sc.name = "rm_half";
  sc.width = 800;
  sc.height = 400;
  sc.color = 0x203040;
  world.add_scene(sc);
  world.start("rm_half");
  // Places and camera both have fractions, so the differences vary: 254.5 - 100.5 is a whole 154,
  // while 80.75 - 20.25 leaves 60.5. The last two places come out near 1, 1 and 383, 215, where
  // the figures hang over opposite corners of the scene.
  world.camera.x = 100.5;
  world.camera.y = 20.25;
  struct Place {
    double x, y, xs, ys, angle, alpha;
    pk::Color tint;
  };
  const Place places[] = {{254.5, 100.5, 1, 1, 0, 1, pk::c_white},    {154.5, 60, -1, 1, 0, 1, pk::c_white},
                          {200.25, 80.75, 2, 2, 0, 1, pk::c_white},   {300.5, 150.5, -1.5, 1, 0, 0.5, 0xFF8080},
                          {180.5, 170.5, 1, -1, 0, 1, pk::c_white},   {350.5, 60.5, 1, 1, 90, 1, pk::c_white},
                          {101.5, 21.5, 1, 1, 0, 1, pk::c_white},     {483.5, 235.5, 1, 1, 0, 1, pk::c_white}};
  for (const Place& p : places) {
    auto* f = world.create<tst_figure>(p.x, p.y);
    f->sprite_index = s;
    f->image_xscale = p.xs;
    f->image_yscale = p.ys;
    f->image_angle = p.angle;
    f->image_alpha = p.alpha;
    f->image_blend = p.tint;
  }
  world.step();
  plat.gfx().present();
  return from_view ? plat.gfx().read_view() : plat.gfx().capture_scene();
}

TEST(WindowPlatform, TheWindowShowsTheHeadlessFrameAtHalfPixelPositions) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  // Kept outside the block so that the picture survives while the headless platform is gone before
  // the window one is made.
  pk::Image shot;
  {
    auto h = pk::make_headless_platform();
    ASSERT_TRUE(h);
    shot = draw_scene(*h, false);
  }
  std::string err;
  auto win = pk::make_sdl_platform(768, 432, &err);
  if (!win) GTEST_SKIP() << "no window here: " << err;
  for (bool from_view : {true, false}) {
    SCOPED_TRACE(from_view ? "what the window shows" : "the window's screenshot");
    pk::Image seen = draw_scene(*win, from_view);
    ASSERT_EQ(seen.w, shot.w);
    ASSERT_EQ(seen.h, shot.h);
    int wrong = 0, drawn = 0, first = -1;
    for (size_t i = 0; i < shot.px.size(); ++i) {
      // Only colour is compared; alpha is masked off on both sides.
      bool differ = (seen.px[i] & 0xFFFFFFu) != (shot.px[i] & 0xFFFFFFu);
      if (differ && first < 0) first = int(i);
      wrong += differ;
      // Counts pixels that are not the scene's background colour. Without it two empty frames
      // would match and the test would pass.
      drawn += (shot.px[i] & 0xFFFFFFu) != 0x203040u;
    }
    EXPECT_GT(drawn, 300) << "the figures are on the picture";
    EXPECT_EQ(wrong, 0) << "first at x " << (first % shot.w) << ", y " << (first / std::max(1, shot.w));
  }
}

}  // namespace
