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
  f.tfinger.x = 0.5f, f.tfinger.y = 0.25f;
  SDL_PushEvent(&f);
  int h = in.add_virtual_key(374, 98, 20, 20, 'K');  // around (384, 108)
  EXPECT_TRUE(p->poll(in));
  in.begin_frame();
  in.begin_frame();
  EXPECT_TRUE(in.check('K')) << "a touch at the middle-top lands on screen pixel 384, 108";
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
  f.tfinger.x = 0.25f;
  SDL_PushEvent(&f);
  EXPECT_TRUE(p->poll(in));
  in.begin_frame();
  in.begin_frame();
  EXPECT_TRUE(in.check('L')) << "the black bars are not counted in screen pixels";
  in.delete_virtual_key(h);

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
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_FALSE(p);
  EXPECT_NE(err.find("cannot start video"), std::string::npos) << err;
  EXPECT_GT(err.size(), std::string("cannot start video: ").size()) << "SDL's own words follow";
}

}  // namespace
