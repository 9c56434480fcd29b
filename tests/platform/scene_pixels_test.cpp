// Headless, the scene image is drawn on directly where that gives the
// renderer's pixels: the same frames drawn both ways must match bit for bit,
// alpha included, in the scene and in the screenshot.
#include "platform/scene_pixels.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl_gfx.h"

namespace {

// A software renderer on a surface of the scene's size, drawn on through the
// renderer's own target (as before) or directly.
struct Backend {
  SDL_Surface* surf = nullptr;
  SDL_Renderer* r = nullptr;
  std::unique_ptr<pk::SdlGfx> gfx;
  explicit Backend(bool direct) {
    surf = SDL_CreateRGBSurfaceWithFormat(0, 384, 216, 32, SDL_PIXELFORMAT_ARGB8888);
    r = surf ? SDL_CreateSoftwareRenderer(surf) : nullptr;
    // The surface goes to SdlGfx only in the direct case. With null it has no pixels of its own to
    // write and everything goes through the renderer, which ends on the same kind of surface.
    if (r) gfx = std::make_unique<pk::SdlGfx>(r, false, direct ? surf : nullptr);
    if (gfx) gfx->set_sizes(384, 216, 768, 432);
  }
  ~Backend() {
    // The order matters: gfx was built on the renderer, and the renderer draws on surf. Left to
    // the member's own destructor, gfx would go only after this body, when both were already gone.
    gfx.reset();
    if (r) SDL_DestroyRenderer(r);
    if (surf) SDL_FreeSurface(surf);
  }
};

uint32_t next(uint32_t& seed) {
  // The product wraps at 32 bits, which unsigned arithmetic allows. The lowest bits of such a
  // sequence repeat quickly (the last one just alternates), so four are dropped; the 28 left still
  // cover a 24-bit colour.
  seed = seed * 1664525u + 1013904223u;
  return seed >> 4;
}

// Pixels of every kind: clear, opaque and in between, in runs and alone.
pk::Image mixed(int w, int h, uint32_t seed) {
  pk::Image img(w, h);
  for (uint32_t& p : img.px) {
    // Of the eight values of k, 0 to 2 give a clear pixel, 3 to 5 an opaque one, and 6 and 7 draw
    // once more for an alpha from 0 to 255.
    uint32_t k = next(seed) % 8, a = k < 3 ? 0 : k < 6 ? 255 : next(seed) & 255;
    // Clear pixels get a random colour too, so a blend that let the colour of a clear pixel
    // through would show up as a difference.
    p = a << 24 | (next(seed) & 0xFFFFFF);
  }
  img.touched();
  return img;
}

pk::Image opaque(int w, int h, uint32_t seed) {
  pk::Image img = mixed(w, h, seed);
  for (uint32_t& p : img.px) p |= 0xFF000000u;
  img.touched();
  return img;
}

// One set of pictures serves both backends and every case. The seeds are fixed, so a failing pixel
// fails again at the same place on the next run.
struct Art {
  pk::Image sprite = mixed(40, 30, 1);
  pk::Image tile = opaque(16, 16, 2);
  pk::Image strip = opaque(400, 100, 3);  // wider than the scene
  pk::Image glyph = mixed(7, 9, 4);
};

struct Case {
  const char* name;
  std::function<void(pk::Gfx&, const Art&)> draw;
};

// The plainest call: origin 0, 0, scale 1, no turn, not inverted. Cases that need any of those
// call image() themselves.
void put(pk::Gfx& g, const pk::Image& img, double x, double y, pk::Color tint = pk::c_white,
         double alpha = 1, bool blend = true) {
  g.image(img, x, y, 0, 0, 1, 1, 0, tint, alpha, false, blend);
}

TEST(DirectScene, DrawsTheRenderersPixels) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Backend ref(false), direct(true);
  // Fatal checks, because the frames below go through both gfx pointers without looking again.
  ASSERT_TRUE(ref.gfx && ref.gfx->ok());
  ASSERT_TRUE(direct.gfx && direct.gfx->ok());
  EXPECT_FALSE(ref.gfx->draws_directly());
  ASSERT_TRUE(direct.gfx->draws_directly());
  // On this renderer every way is known; were one not, it would be left to
  // the renderer and the frames below would still agree.
  EXPECT_TRUE(direct.gfx->exact_copy());
  EXPECT_TRUE(direct.gfx->exact_blend());
  EXPECT_TRUE(direct.gfx->exact_blend_mod());
  EXPECT_TRUE(direct.gfx->exact_mirror());

  Art art;
  // The two backends live through all the cases, so whatever one frame leaves behind is there when
  // the next begins. Each case therefore starts with its own clear.
  std::vector<Case> cases = {
      {"blends, partly outside on every side",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0x336699);
         put(g, a.sprite, 10.5, 20.25);
         // 25 columns and 20 rows of the 40 x 30 sprite stay on the scene here, 14 by 16 in the
         // next call, and a single column in the one at -39.
         put(g, a.sprite, -15, -10);
         put(g, a.sprite, 370, 200);
         put(g, a.sprite, -39, 100);
         put(g, a.glyph, 30, 30);
       }},
      {"an opaque copy over whole rows, the clear elsewhere",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0xFF0000);
         // The strip is 400 wide, so from -8 it reaches 392 and covers all 384 columns of rows 50
         // to 149.
         put(g, a.strip, -8, 50);
         put(g, a.tile, 5, 5);
         put(g, a.strip, -8, 180);  // its lower rows fall off the scene
       }},
      {"a copy not reaching both edges leaves the clear beside it",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0x00FF00);
         // From 3 the strip leaves columns 0 to 2 to the clear; from -30 it ends at 370 and leaves
         // the last 14.
         put(g, a.strip, 3, 20);
         put(g, a.strip, -30, 140);
       }},
      {"copies side by side, from the left edge on and not",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0x0000FF);
         // This strip covers columns 0 to 299 and the next one starts exactly at 300, so rows 10
         // to 109 are filled by two copies with neither gap nor overlap.
         put(g, a.strip, -100, 10);  // then the rest of its rows
         put(g, a.strip, 300, 10);
         put(g, a.tile, 100, 120);  // in the middle of rows first
         put(g, a.strip, -390, 115);
         put(g, a.strip, 20, 200);
         put(g, a.tile, 0, 40);  // over rows already covered
         put(g, a.strip, 100, 60);
       }},
      {"a see-through clear under blends",
       [](pk::Gfx& g, const Art& a) {
         // The target is not opaque here, so the alpha that each blend writes back is tested along
         // with the colour.
         g.clear(0x102030, 0.5);
         put(g, a.sprite, 100, 100);
         put(g, a.tile, 120, 100);
         put(g, a.glyph, 0, 0, 0x8A9AD0);
       }},
      {"colour and opacity applied",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0x808080);
         put(g, a.strip, -8, 0);
         put(g, a.sprite, 50, 40, 0x8A9AD0);
         put(g, a.sprite, 53, 43, pk::c_black, 0.25);
         put(g, a.tile, 200, 40, 0xFFFFFF, 0.6);
         put(g, a.tile, 220, 40, 0xC86432, 0.3);
         put(g, a.strip, -8, 150, 0x8A9AD0);
         // One picture in one colour, another, and the first again.
         put(g, a.sprite, 80, 40, 0x30C060);
         put(g, a.sprite, 90, 45, 0x8A9AD0);
       }},
      {"the renderer's drawing between direct drawing",
       [](pk::Gfx& g, const Art& a) {
         // The drawings overlap on purpose: sprites and tiles lie under and over the rectangle,
         // the line and the turned picture. If either way of drawing landed late or early, the
         // order would show in the pixels.
         g.clear(0x000000);
         put(g, a.sprite, 20, 20);
         g.image(a.sprite, 60, 60, 20, 15, 1, 1, 30, pk::c_white, 1);
         g.rect(10, 10, 120, 90, 0x22CC44, 0.5, false);
         put(g, a.tile, 30, 30);
         g.image(a.tile, 80, 30, 0, 0, -1, 1, 0, pk::c_white, 1);
         g.line(0, 0, 383, 215, 0xFFFFFF, 1);
         g.image(a.sprite, 100, 100, 0, 0, 2, 2, 0, pk::c_white, 1);
         g.image(a.sprite, 150, 20, 0, 0, 1, 1, 0, pk::c_white, 1, true);
         put(g, a.sprite, 25, 25);
         g.rect(200, 150, 260, 190, 0xFF00FF, 1, true);
         put(g, a.glyph, 201, 151);
       }},
      {"mirrored either way or both, partly outside",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0x405060);
         put(g, a.strip, -8, 0);
         g.image(a.sprite, 30, 20, 5, 3, -1, 1, 0, pk::c_white, 1);
         g.image(a.sprite, 80, 20, 5, 3, 1, -1, 0, pk::c_white, 1);
         g.image(a.sprite, 130, 20, 5, 3, -1, -1, 0, 0x8A9AD0, 1);
         g.image(a.sprite, 180, 20, 0, 0, -1, 1, 0, 0xC86432, 0.4);
         g.image(a.tile, 230, 20, 8, 8, -1, 1, 0, pk::c_white, 1);
         g.image(a.glyph, 250.5, 20, 3, 4, -1, 1, 0, pk::c_white, 1);
         g.image(a.sprite, 5, 200, 0, 0, -1, 1, 0, pk::c_white, 1);
         g.image(a.sprite, 380, 210, 10, 10, -1, -1, 0, pk::c_white, 1);
         g.image(a.strip, 300, 120, 0, 0, -1, 1, 0, pk::c_white, 1, false);
       }},
      {"parts of pictures",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0x203040);
         g.image_part(a.sprite, 3, 4, 20, 10, 10.5, 12, 1, 1, pk::c_white, 1);
         g.image_part(a.sprite, -5, -3, 20, 10, 50, 12, 1, 1, pk::c_white, 1);
         // The part asked for runs past the picture: from 30, 20 only 10 x 10 pixels of the 40 x
         // 30 sprite exist. Of those, 4 x 6 fit on the scene at 380, 210.
         g.image_part(a.sprite, 30, 20, 20, 20, 380, 210, 1, 1, 0x8A9AD0, 0.5);
         g.image_part(a.tile, 0, 0, 16, 8, -4, 100, 1, 1, pk::c_white, 1);
         g.image_part(a.tile, 2, 2, 8, 8, 100, 100, -1, 2, pk::c_white, 1);
       }},
      {"copied without blending, alpha and all",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0x445566);
         // Without blending the sprite's alpha replaces that of the scene, clear pixels included.
         // The blend after it then meets targets of every opacity.
         put(g, a.sprite, 7, 9, pk::c_white, 1, false);
         put(g, a.sprite, 9, 11);
       }},
      {"only a clear", [](pk::Gfx& g, const Art&) { g.clear(0x00FF00, 0.25); }},
      {"a clear, drawing, and a clear again",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0x00FF00);
         put(g, a.sprite, 7, 9);
         g.rect(0, 0, 50, 50, 0xFFFFFF, 0.5, false);
         // The second clear has to win over both the direct drawing and the renderer's rectangle
         // before it.
         g.clear(0x0000FF);
         put(g, a.strip, -5, 100);
       }},
      {"an overlay over the scene",
       [](pk::Gfx& g, const Art& a) {
         g.clear(0x112233);
         put(g, a.sprite, 10, 10);
         // Scene and screenshot part ways here: what follows goes to the screen target, so it
         // belongs in the second comparison and not in the first. The scene is made the target
         // again before the frame ends.
         g.set_target(pk::Target::Screen);
         g.clear(pk::c_black);
         put(g, a.tile, 100, 100);
         g.rect(300, 10, 400, 60, 0xFFFF00, 0.5, false);
         g.set_target(pk::Target::Scene);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<pk::Image> got;
    // The order fixes the layout of got: scene and view of the renderer at 0 and 1, those of the
    // direct backend at 2 and 3. That is why the comparison pairs k with k + 2.
    for (Backend* b : {&ref, &direct}) {
      pk::SdlGfx& g = *b->gfx;
      g.begin_frame();
      g.set_target(pk::Target::Scene);
      c.draw(g, art);
      g.end_frame();
      got.push_back(g.capture_scene());
      got.push_back(g.read_view());
    }
    for (size_t k = 0; k < 2; ++k) {
      const pk::Image &want = got[k], &have = got[k + 2];
      ASSERT_EQ(want.px.size(), have.px.size());
      // The count is raised only for a pixel that differs, so first is set once, at the first
      // difference, and the rest are only counted.
      size_t differ = 0, first = 0;
      for (size_t i = 0; i < want.px.size(); ++i)
        if (want.px[i] != have.px[i] && differ++ == 0) first = i;
      EXPECT_EQ(differ, 0u) << (k == 0 ? "scene" : "screenshot") << ": first at (" << first % 384
                            << ", " << first / 384 << ")";
    }
  }
}

// The blends, pixel by pixel, against the renderer's own arithmetic.
TEST(DirectScene, BlendsOfSinglePixels) {
  struct P {
    uint32_t src, dst, blended;
  };
  // The third case traced: at alpha 128 the source counts 128/256 and the target 127/256, each cut
  // to a whole number before they are added. Red is 127 (7F), blue 126 (7E), and alpha 127 + 126 =
  // 253 (FD), so even an opaque target loses a little.
  const P cases[] = {
      {0x00FFFFFF, 0xFF123456, 0xFF123456},  // clear: the target stays
      {0xFFABCDEF, 0x00123456, 0xFFABCDEF},  // opaque: copied, alpha too
      {0x80FF0000, 0xFF0000FF, 0xFD7F007E},
      {0x0116017E, 0xFF733AC5, 0xFD7239C3},  // as the renderer gave it
  };
  for (const P& p : cases) EXPECT_EQ(pk::blend_pixel(p.src, p.dst), p.blended) << std::hex << p.src;
  // With a colour applied an opaque pixel is that colour times its own;
  // at a quarter opacity black darkens the target by a quarter.
  EXPECT_EQ(pk::blend_mod_pixel(0xFFFF8040, 0xFF000000, {0x80, 0x80, 0x80, 255}), 0xFF804020u);
  // 200 (C8) times 191 / 256 is 149 (95), and the target's alpha stays 255.
  EXPECT_EQ(pk::blend_mod_pixel(0xFF00FF00, 0xFFC8C8C8, {0, 0, 0, 64}), 0xFF959595u);
  EXPECT_EQ(pk::blend_mod_pixel(0x00FFFFFF, 0x7F102030, {10, 20, 30, 40}), 0x7F102030u);
}

TEST(DirectScene, RunsSplitRowsByOpacity) {
  pk::Image img(6, 2);
  img.px = {0,          0xFF000001, 0xFF000002, 0x80000003, 0,          0xFF000004,  //
            0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
  pk::PixelRuns r = pk::PixelRuns::of(img);
  // Entry y of first is where the runs of row y begin and the last entry is the end: row 0 owns
  // runs 0 to 2, row 1 owns run 3. Clear pixels belong to no run, and a change between opaque and
  // see-through starts a new one.
  ASSERT_EQ(r.first, (std::vector<uint32_t>{0, 3, 4}));
  EXPECT_EQ(r.runs[0].x, 1);
  EXPECT_EQ(r.runs[0].n, 2);
  EXPECT_TRUE(r.runs[0].opaque);
  EXPECT_EQ(r.runs[1].x, 3);
  EXPECT_FALSE(r.runs[1].opaque);
  EXPECT_EQ(r.runs[2].x, 5);
  EXPECT_EQ(r.runs[3].n, 6);
  EXPECT_FALSE(r.opaque);
  // These three were the only pixels of the picture that were not opaque.
  img.px[0] = img.px[4] = img.px[3] = 0xFF000000;
  EXPECT_TRUE(pk::PixelRuns::of(img).opaque);
}

}  // namespace
