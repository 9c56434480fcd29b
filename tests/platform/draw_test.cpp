// Pixels drawn by the headless backend: what a screenshot holds is what a
// player sees in the window.
#include "engine/draw.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/kind.h"
#include "engine/world.h"
#include "platform/platform.h"
#include "platform/sdl_gfx.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                   kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

uint32_t rgb(uint32_t p) { return p & 0xFFFFFFu; }

pk::Sprite square(const std::string& name, uint32_t colour) {
  pk::Sprite s;
  s.name = name;
  s.w = s.h = 16;
  s.frames.emplace_back(16, 16, colour);
  s.build_masks();
  return s;
}

class tst_square : public pk::Instance {
  PK_KIND(tst_square, pk::Instance)
 public:
  static void contacts(pk::ContactTable&) {}
};
PK_DEFINE_KIND(tst_square)

struct Headless : ::testing::Test {
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    plat = pk::make_headless_platform();
    ASSERT_TRUE(plat);
    gfx = dynamic_cast<pk::SdlGfx*>(&plat->gfx());
    ASSERT_NE(gfx, nullptr) << "headless drawing should be the SDL renderer";
    gfx->set_sizes(384, 216, 768, 432);
  }
  // One frame drawn straight on the scene target, then finished.
  template <class F>
  pk::Image scene_frame(F&& draw) {
    gfx->begin_frame();
    gfx->set_target(pk::Target::Scene);
    gfx->clear(pk::c_black);
    draw();
    gfx->end_frame();
    return gfx->capture_scene();
  }
  std::unique_ptr<pk::Platform> plat;
  pk::SdlGfx* gfx = nullptr;
};

// A world on the headless platform, started in an empty scene of its own.
struct HeadlessWorld {
  pk::Mixer mixer;
  pk::Input input;
  pk::World world;
  HeadlessWorld(pk::Platform& plat, pk::Assets& assets, const char* scene)
      : mixer(plat.make_audio()), world(plat.gfx(), mixer, input, plat.window(), assets) {
    pk::SceneDef s;
    s.name = scene;
    world.add_scene(s);
    world.start(scene);
  }
};

TEST_F(Headless, SmallerDepthDrawsInFrontInAWorldFrame) {
  pk::Assets assets;
  const pk::Sprite* red = assets.add_sprite(square("tst_red", kRed));
  const pk::Sprite* blue = assets.add_sprite(square("tst_blue", kBlue));
  HeadlessWorld hw(*plat, assets, "rm_depth");
  pk::World& world = hw.world;

  // Both creation orders, so the answer cannot come from the order alone.
  for (bool red_first : {true, false}) {
    SCOPED_TRACE(red_first ? "red made first" : "blue made first");
    auto* a = world.create<tst_square>(0, 0);
    auto* b = world.create<tst_square>(0, 0);
    pk::Instance* r = red_first ? a : b;
    pk::Instance* bl = red_first ? b : a;
    r->x = 100, r->y = 50;
    bl->x = 108, bl->y = 58;
    r->sprite_index = red;
    bl->sprite_index = blue;
    r->depth = -5;  // red in front
    bl->depth = 10;
    world.step();
    pk::Image view = plat->gfx().read_view();
    pk::Image scene = plat->gfx().capture_scene();
    for (const pk::Image* img : {&view, &scene}) {
      ASSERT_EQ(img->w, 384);
      ASSERT_EQ(img->h, 216);
      EXPECT_EQ(rgb(img->at(110, 60)), rgb(kRed)) << "overlap shows the smaller depth";
      EXPECT_EQ(rgb(img->at(120, 70)), rgb(kBlue)) << "the back square still shows outside";
      EXPECT_EQ(rgb(img->at(101, 51)), rgb(kRed));
      EXPECT_EQ(rgb(img->at(300, 200)), 0u);
    }
    world.destroy(a);
    world.destroy(b);
    world.step();
  }
}

struct TransformCase {
  const char* name;
  double xscale, yscale, angle;
  uint32_t tint;
  double alpha;
  bool inverted;
  std::vector<std::pair<int, int>> at;  // where image pixels 0, 1, 2 land
  std::vector<uint32_t> want;           // the colour seen there
};

// A three-pixel bar red, green, blue with its origin on the red pixel, drawn
// at (10, 10).
TEST_F(Headless, ImageTransformsLandOnTheRightPixels) {
  pk::Image bar(3, 1);
  bar.at(0, 0) = kRed, bar.at(1, 0) = kGreen, bar.at(2, 0) = kBlue;
  pk::Image white(3, 1, kWhite);
  const uint32_t half = 0x808080u;
  std::vector<TransformCase> cases = {
      {"plain",
       1,
       1,
       0,
       0xFFFFFF,
       1,
       false,
       {{10, 10}, {11, 10}, {12, 10}},
       {0xFF0000, 0x00FF00, 0x0000FF}},
      {"mirrored",
       -1,
       1,
       0,
       0xFFFFFF,
       1,
       false,
       {{9, 10}, {8, 10}, {7, 10}},
       {0xFF0000, 0x00FF00, 0x0000FF}},
      {"flipped",
       1,
       -1,
       0,
       0xFFFFFF,
       1,
       false,
       {{10, 9}, {11, 9}, {12, 9}},
       {0xFF0000, 0x00FF00, 0x0000FF}},
      {"doubled",
       2,
       2,
       0,
       0xFFFFFF,
       1,
       false,
       {{11, 11}, {12, 10}, {15, 11}},
       {0xFF0000, 0x00FF00, 0x0000FF}},
      // Counterclockwise: the bar that pointed right now points up.
      {"turned 90",
       1,
       1,
       90,
       0xFFFFFF,
       1,
       false,
       {{10, 9}, {10, 8}, {10, 7}},
       {0xFF0000, 0x00FF00, 0x0000FF}},
      {"inverted",
       1,
       1,
       0,
       0xFFFFFF,
       1,
       true,
       {{10, 10}, {11, 10}, {12, 10}},
       {0x00FFFF, 0xFF00FF, 0xFFFF00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pk::Image img = scene_frame([&] {
      gfx->image(bar, 10, 10, 0, 0, c.xscale, c.yscale, c.angle, c.tint, c.alpha, c.inverted);
    });
    for (size_t i = 0; i < c.at.size(); ++i)
      EXPECT_EQ(rgb(img.at(c.at[i].first, c.at[i].second)), c.want[i])
          << "image pixel " << i << " at " << c.at[i].first << "," << c.at[i].second;
    // Nothing lands on the far side of the origin.
    if (c.angle == 0 && c.xscale > 0 && c.yscale > 0) {
      EXPECT_EQ(rgb(img.at(9, 10)), 0u);
    }
  }

  // Tint and opacity on a white bar over black.
  pk::Image tinted = scene_frame([&] { gfx->image(white, 10, 10, 0, 0, 1, 1, 0, 0x00FF00, 1); });
  EXPECT_EQ(rgb(tinted.at(11, 10)), 0x00FF00u);
  pk::Image faded = scene_frame([&] { gfx->image(white, 10, 10, 0, 0, 1, 1, 0, 0xFFFFFF, 0.5); });
  for (int sh : {0, 8, 16}) {
    int got = int((faded.at(11, 10) >> sh) & 0xFF), want = int((half >> sh) & 0xFF);
    EXPECT_NEAR(got, want, 2) << "half opacity over black";
  }
  // Without blending the drawn pixels replace what was there, alpha and all.
  pk::Image clear_px(1, 1, 0x00000000u);
  pk::Image replaced = scene_frame([&] {
    gfx->rect(0, 0, 20, 20, 0xFF0000, 1, false);
    gfx->image(clear_px, 5, 5, 0, 0, 1, 1, 0, 0xFFFFFF, 1, false, false);
    gfx->image(clear_px, 6, 6, 0, 0, 1, 1, 0, 0xFFFFFF, 1, false, true);
  });
  EXPECT_EQ(replaced.at(5, 5) >> 24, 0u) << "blend off writes the transparent pixel";
  EXPECT_EQ(rgb(replaced.at(6, 6)), 0xFF0000u) << "blend on leaves what was under it";
}

TEST_F(Headless, RectanglesIncludeBothCornersAndLinesJoinTheirEnds) {
  pk::Image img = scene_frame([&] {
    gfx->rect(10, 10, 13, 12, 0xFF0000, 1, false);
    gfx->rect(30, 10, 34, 14, 0x00FF00, 1, true);
    gfx->line(50, 20, 60, 20, 0x0000FF, 1);
  });
  EXPECT_EQ(rgb(img.at(10, 10)), 0xFF0000u);
  EXPECT_EQ(rgb(img.at(13, 12)), 0xFF0000u);
  EXPECT_EQ(rgb(img.at(14, 12)), 0u);
  EXPECT_EQ(rgb(img.at(13, 13)), 0u);
  EXPECT_EQ(rgb(img.at(34, 14)), 0x00FF00u);
  EXPECT_EQ(rgb(img.at(32, 12)), 0u) << "an outline stays hollow";
  EXPECT_EQ(rgb(img.at(50, 20)), 0x0000FFu);
  EXPECT_EQ(rgb(img.at(55, 20)), 0x0000FFu);
}

TEST_F(Headless, TextWithHashLandsOnTwoRows) {
  pk::Sprite glyphs;
  glyphs.name = "tst_font";
  glyphs.w = 3, glyphs.h = 5;
  glyphs.frames.emplace_back(3, 5, kWhite);  // 'A': a full block
  glyphs.frames.emplace_back(3, 5, kWhite);  // 'B'
  glyphs.build_masks();
  pk::Font font;
  font.glyphs = &glyphs;
  font.chars = "AB";
  font.build();
  pk::Camera cam;
  pk::Draw draw(*gfx, cam);
  draw.font = &font;
  draw.color = 0xFFFF00;
  pk::Image img = scene_frame([&] { draw.text(20, 20, "AB#B"); });
  EXPECT_EQ(rgb(img.at(20, 20)), 0xFFFF00u) << "first row, first glyph";
  EXPECT_EQ(rgb(img.at(24, 24)), 0xFFFF00u) << "first row, second glyph";
  EXPECT_EQ(rgb(img.at(21, 25)), 0u) << "one empty row between lines";
  EXPECT_EQ(rgb(img.at(20, 26)), 0xFFFF00u) << "second row starts back at the left";
  EXPECT_EQ(rgb(img.at(24, 26)), 0u) << "second row holds one glyph only";
  EXPECT_EQ(rgb(img.at(28, 20)), 0u) << "'#' itself draws nothing";
}

// A scene with something in every corner, so a shift or a wrong factor shows.
void draw_marks(pk::Gfx& g) {
  g.rect(0, 0, 383, 215, 0x203040, 1, false);
  g.rect(0, 0, 3, 3, 0xFF0000, 1, false);
  g.rect(380, 0, 383, 3, 0x00FF00, 1, false);
  g.rect(0, 212, 3, 215, 0x0000FF, 1, false);
  g.rect(380, 212, 383, 215, 0xFFFF00, 1, false);
  g.line(0, 100, 383, 120, 0xFFFFFF, 1);
}

// A frame of marks in the scene, the overlay pass begun and cleared: the
// scene goes on the screen by the caller.
void marked_frame(pk::SdlGfx& g) {
  g.auto_scene = false;
  g.begin_frame();
  g.set_target(pk::Target::Scene);
  draw_marks(g);
  g.set_target(pk::Target::Screen);
  g.clear(pk::c_black);
}

TEST_F(Headless, SceneToScreenAtFactorTwoReadsBackAsTheScene) {
  marked_frame(*gfx);
  gfx->scene_to_screen(0, 0, 768, 432, false);
  gfx->end_frame();
  pk::Image scene = gfx->capture_scene();
  pk::Image view = gfx->read_view();
  EXPECT_EQ(rgb(scene.at(381, 214)), 0xFFFF00u);
  ASSERT_EQ(view.w, scene.w);
  ASSERT_EQ(view.h, scene.h);
  int wrong = 0;
  for (size_t i = 0; i < scene.px.size(); ++i) wrong += rgb(scene.px[i]) != rgb(view.px[i]);
  EXPECT_EQ(wrong, 0);
}

struct ScreenCase {
  int w, h;
};

// The frame's own path: the scene goes on the screen letterboxed at the
// largest whole factor, under what the overlay pass drew.
TEST_F(Headless, SceneGoesUnderTheOverlayAtEveryScreenSize) {
  for (ScreenCase c : std::vector<ScreenCase>{{384, 216}, {768, 432}, {800, 450}, {1152, 700}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    gfx->set_sizes(384, 216, c.w, c.h);
    gfx->begin_frame();
    gfx->set_target(pk::Target::Scene);
    draw_marks(*gfx);
    gfx->set_target(pk::Target::Screen);
    gfx->clear(pk::c_black);  // the world clears the overlay pass first
    int f = gfx->factor();
    int ox = gfx->offset_x(), oy = gfx->offset_y();
    // A marker in the middle of the screen, in screen pixels.
    gfx->rect(ox + 190 * f, oy + 50 * f, ox + 190 * f + f - 1, oy + 50 * f + f - 1, 0xFF00FF, 1,
              false);
    gfx->set_target(pk::Target::Scene);
    gfx->end_frame();
    pk::Image scene = gfx->capture_scene();
    pk::Image view = gfx->read_view();
    EXPECT_EQ(rgb(view.at(190, 50)), 0xFF00FFu) << "the overlay stays on top";
    EXPECT_EQ(rgb(scene.at(190, 50)), 0x203040u) << "the overlay is not in the scene";
    view.at(190, 50) = scene.at(190, 50);
    int wrong = 0;
    for (size_t i = 0; i < scene.px.size(); ++i) wrong += rgb(scene.px[i]) != rgb(view.px[i]);
    EXPECT_EQ(wrong, 0) << "the rest of what the player sees is the scene";
  }
}

// Headless, a screen the scene fills by a whole factor is put together at
// scene size; a half-dark fade over it reads back as it does from a screen
// put together at its own size.
TEST_F(Headless, AScreenshotAtSceneSizeIsTheWindowsPicture) {
  std::vector<pk::Image> views;
  for (ScreenCase c : std::vector<ScreenCase>{{768, 432}, {770, 434}}) {
    gfx->set_sizes(384, 216, c.w, c.h);
    marked_frame(*gfx);
    int f = gfx->factor(), ox = gfx->offset_x(), oy = gfx->offset_y();
    gfx->scene_to_screen(ox, oy, 384 * f, 216 * f, false);
    gfx->rect(0, 0, c.w, c.h, pk::c_black, 0.5, false);
    gfx->end_frame();
    views.push_back(gfx->read_view());
  }
  ASSERT_EQ(views[0].px.size(), views[1].px.size());
  EXPECT_EQ(views[0].px, views[1].px);
  EXPECT_NE(rgb(views[0].at(381, 214)), 0xFFFF00u) << "the fade lies over the scene";
  EXPECT_NE(rgb(views[0].at(381, 214)), 0u);
}

// A background shows its `shown` picture (the night look) when that exists,
// else its own picture, which is what the theme rules read.
TEST_F(Headless, BackgroundDrawsItsShownPictureWhenThereIsOne) {
  pk::Assets assets;
  assets.add_sprite(square("tst_day", kBlue));
  assets.add_sprite(square("tst_night", kRed));
  HeadlessWorld hw(*plat, assets, "rm_bg");
  pk::World& world = hw.world;
  struct Case {
    const char* shown;
    uint32_t colour;
  };
  for (Case c : {Case{"", kBlue}, Case{"tst_night", kRed}, Case{"tst_nothing", kBlue}}) {
    SCOPED_TRACE(c.shown);
    pk::Background& b = world.backgrounds[0];
    b.picture = "tst_day";
    b.visible = true;
    b.vtiled = true;
    b.shown = c.shown;
    world.step();
    pk::Image view = plat->gfx().read_view();
    EXPECT_EQ(rgb(view.at(20, 20)), rgb(c.colour));
    EXPECT_EQ(rgb(view.at(383, 215)), rgb(c.colour)) << "tiled across the view";
    EXPECT_EQ(b.picture, "tst_day");
  }
}

TEST_F(Headless, EditedImagesAndInvertedCopiesAreNotStale) {
  pk::Image img(2, 2, kRed);
  pk::Image a = scene_frame([&] { gfx->image(img, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1); });
  EXPECT_EQ(rgb(a.at(1, 1)), 0xFF0000u);
  img.px.assign(4, kBlue);
  img.touched();
  pk::Image b = scene_frame([&] {
    gfx->image(img, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    gfx->image(img, 4, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1, true);
  });
  EXPECT_EQ(rgb(b.at(1, 1)), 0x0000FFu) << "a touched image is uploaded again";
  EXPECT_EQ(rgb(b.at(5, 1)), 0xFFFF00u) << "its inverted copy follows the new pixels";
}

TEST_F(Headless, OddInputDrawsNothingAndDoesNotFail) {
  pk::Image empty;
  pk::Image tiny(2, 2, kRed);
  pk::Image img = scene_frame([&] {
    gfx->image(empty, 5, 5, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    gfx->image(tiny, 5, 5, 0, 0, 0, 1, 0, 0xFFFFFF, 1);              // zero scale
    gfx->image_part(tiny, 5, 5, 10, 10, 5, 5, 1, 1, 0xFFFFFF, 1);    // outside the image
    gfx->image_part(tiny, -1, -1, 2, 2, 20, 20, 1, 1, 0xFFFFFF, 1);  // partly outside
  });
  EXPECT_EQ(rgb(img.at(5, 5)), 0u);
  EXPECT_EQ(rgb(img.at(20, 20)), 0u) << "the part outside the image stays empty";
  EXPECT_EQ(rgb(img.at(21, 21)), 0xFF0000u);
  EXPECT_EQ(rgb(img.at(22, 22)), 0u);

  // A picture with fewer pixels than its size says: one message, no drawing.
  pk::Image bad(4, 4, kRed);
  bad.px.resize(3);
  ::testing::internal::CaptureStderr();
  pk::Image after = scene_frame([&] {
    gfx->image(bad, 30, 30, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    gfx->image(bad, 30, 30, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    gfx->image_part(bad, 0, 0, 2, 2, 30, 30, 1, 1, 0xFFFFFF, 1);
  });
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(rgb(after.at(30, 30)), 0u);
  EXPECT_NE(err.find("only 3 pixels"), std::string::npos) << err;
  EXPECT_EQ(err.find("only 3 pixels"), err.rfind("only 3 pixels")) << "said once: " << err;
}

}  // namespace

namespace {

// Where the look-at picture goes: PELKO_SHOT_DIR when set (kept), else a
// temporary folder removed afterwards.
struct ShotDir {
  std::filesystem::path path;
  bool keep = false;
  ShotDir() {
    const char* env = std::getenv("PELKO_SHOT_DIR");
    keep = env && *env;
    path = keep ? std::filesystem::path(env)
                : std::filesystem::temp_directory_path() /
                      ("pelko_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~ShotDir() {
    std::error_code ec;
    if (!keep) std::filesystem::remove_all(path, ec);
  }
};

// A whole frame through the world's own path (scene, then overlay at twice
// the size), written as PNG and read back. Set PELKO_SHOT_DIR to keep the
// picture for a look.
TEST_F(Headless, AFrameWrittenAsPngIsWhatThePlayerSees) {
  pk::Assets assets;
  pk::Sprite ball;
  ball.name = "tst_ball";
  ball.w = ball.h = 16;
  ball.xorig = ball.yorig = 8;
  pk::Image f(16, 16, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      double dx = x - 7.5, dy = y - 7.5, d = dx * dx + dy * dy;
      if (d < 56)
        f.at(x, y) = d < 30 && dx + dy < 0 ? 0xFFF0C040u : 0xFFC08020u;
      else if (d < 64)
        f.at(x, y) = 0xFF1B1B2Fu;
    }
  ball.frames.push_back(f);
  ball.build_masks();
  const pk::Sprite* spr = assets.add_sprite(ball);
  pk::Mixer mixer{plat->make_audio()};
  pk::Input input;
  pk::World world{plat->gfx(), mixer, input, plat->window(), assets};
  pk::SceneDef s;
  s.name = "rm_look";
  s.color = 0x5C94FC;
  world.add_scene(s);
  world.start("rm_look");
  for (int i = 0; i < 5; ++i) {
    auto* b = world.create<tst_square>(40 + i * 70, 100 + i * 10);
    b->sprite_index = spr;
    b->image_xscale = i % 2 ? -1.0 : 1.0 * (1 + i % 3);
    b->image_yscale = 1 + i % 3;
    b->image_angle = i * 30;
    b->image_alpha = 1 - i * 0.15;
    b->depth = -i;
  }
  world.step();
  pk::Image view = plat->gfx().read_view();

  ShotDir dir;
  std::string out = (dir.path / "view.png").string();
  ASSERT_TRUE(pk::save_png(view, out));
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(out.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(w, 384);
  ASSERT_EQ(h, 216);
  int wrong = 0;
  for (int i = 0; i < w * h; ++i) {
    uint32_t got = uint32_t(data[i * 4]) << 16 | uint32_t(data[i * 4 + 1]) << 8 | data[i * 4 + 2];
    wrong += got != rgb(view.px[size_t(i)]);
  }
  stbi_image_free(data);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(rgb(view.at(2, 2)), 0x5C94FCu) << "the scene colour fills the frame";
  EXPECT_EQ(rgb(view.at(40, 100)), 0xC08020u) << "the first ball is on its spot";
}

}  // namespace
