#include "platform/sdl_gfx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pk {

namespace {

uint8_t byte_of(double a) { return uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255)); }
uint8_t red(Color c) { return uint8_t((c >> 16) & 0xFF); }
uint8_t green(Color c) { return uint8_t((c >> 8) & 0xFF); }
uint8_t blue(Color c) { return uint8_t(c & 0xFF); }

// Textures unused for this many frames are let go (captures make new ones).
constexpr uint64_t kKeepFrames = 600;

}  // namespace

SdlGfx::SdlGfx(SDL_Renderer* r, bool to_output, SDL_Surface* output)
    : r_(r), to_output_(to_output) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (output && output->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(output) &&
      output->pitch % 4 == 0) {
    output_ = output;
    probe();
  }
  make_targets();
}

// Draws a picture with every alpha over a target with every kind of pixel,
// each way, with the renderer and with put_pixels, and keeps the ways whose
// pixels agree. The odd width makes the renderer's wide loops end in single
// pixels.
void SdlGfx::probe() {
  constexpr int W = 251, H = 6;
  Image src(W, H), under(W, H);
  uint32_t seed = 20240611u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint32_t a = uint32_t(x + 41 * y) % 256;
      if (y == H - 1) a = x % 3 == 0 ? 0 : 255;
      src.at(x, y) = a << 24 | (next() & 0xFFFFFF);
      uint32_t ua = y == 0 ? 255 : y == 1 ? 0 : next() & 0xFF;
      under.at(x, y) = ua << 24 | (next() & 0xFFFFFF);
    }
  PixelRuns runs = PixelRuns::of(src);
  SDL_Texture* ts = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, W, H);
  SDL_Texture* tu = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, W, H);
  SDL_Texture* tt = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
  struct Case {
    PixelMode mode;
    PixelMods mods;
    bool* exact;
    int flip = 0;
  };
  const Case cases[] = {
      {PixelMode::copy, {}, &exact_copy_},
      {PixelMode::blend, {}, &exact_blend_},
      {PixelMode::blend_mod, {0x8a, 0x9a, 0xd0, 255}, &exact_mod_},
      {PixelMode::blend_mod, {0, 0, 0, 64}, &exact_mod_},
      {PixelMode::blend_mod, {255, 255, 255, 128}, &exact_mod_},
      {PixelMode::blend_mod, {200, 100, 50, 77}, &exact_mod_},
      {PixelMode::blend, {}, &exact_mirror_, SDL_FLIP_HORIZONTAL},
      {PixelMode::blend, {}, &exact_mirror_, SDL_FLIP_VERTICAL},
      {PixelMode::blend_mod, {0x8a, 0x9a, 0xd0, 255}, &exact_mirror_, SDL_FLIP_HORIZONTAL},
      {PixelMode::blend_mod,
       {200, 100, 50, 77},
       &exact_mirror_,
       SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
  };
  exact_copy_ = exact_blend_ = exact_mod_ = exact_mirror_ = ts && tu && tt;
  if (ts && tu && tt) {
    SDL_UpdateTexture(ts, nullptr, src.px.data(), W * 4);
    SDL_UpdateTexture(tu, nullptr, under.px.data(), W * 4);
    SDL_SetTextureBlendMode(tu, SDL_BLENDMODE_NONE);
    for (const Case& c : cases) {
      SDL_SetRenderTarget(r_, tt);
      SDL_RenderCopy(r_, tu, nullptr, nullptr);
      SDL_SetTextureColorMod(ts, c.mods.r, c.mods.g, c.mods.b);
      SDL_SetTextureAlphaMod(ts, c.mods.a);
      SDL_SetTextureBlendMode(ts,
                              c.mode == PixelMode::copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_FRect dst{0, 0, float(W), float(H)};
      SDL_FPoint centre{c.flip ? 7.0f : 0.0f, c.flip ? 3.0f : 0.0f};
      SDL_RenderCopyExF(r_, ts, nullptr, &dst, -0.0, &centre, SDL_RendererFlip(c.flip));
      Image got(W, H);
      bool read =
          SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, got.px.data(), W * 4) == 0;
      Image mine = under;
      std::vector<uint32_t> coloured;
      if (c.mode == PixelMode::blend_mod && c.mods.a == 255)
        coloured = coloured_pixels(src, c.mods);
      put_pixels({mine.px.data(), W, H, W}, src, runs, 0, 0, W, H, 0, 0, c.mode, c.mods,
                 coloured.empty() ? nullptr : coloured.data(), c.flip & SDL_FLIP_HORIZONTAL,
                 c.flip & SDL_FLIP_VERTICAL);
      *c.exact = *c.exact && read && got.px == mine.px;
    }
  }
  SDL_SetRenderTarget(r_, nullptr);
  for (SDL_Texture* t : {ts, tu, tt})
    if (t) SDL_DestroyTexture(t);
}

SdlGfx::~SdlGfx() {
  for (auto& [frame, t] : doomed_) SDL_DestroyTexture(t);
  for (auto& [serial, e] : cache_) {
    if (e.tex) SDL_DestroyTexture(e.tex);
    if (e.inv) SDL_DestroyTexture(e.inv);
  }
  if (scene_) SDL_DestroyTexture(scene_);
  if (screen_) SDL_DestroyTexture(screen_);
  if (view_) SDL_DestroyTexture(view_);
}

void SdlGfx::make_targets() {
  if (scene_) SDL_DestroyTexture(scene_);
  if (screen_) SDL_DestroyTexture(screen_);
  if (view_) SDL_DestroyTexture(view_);
  view_ = nullptr;
  shown_.clear();
  direct_ = output_ && output_->w == scene_w_ && output_->h == scene_h_;
  to_clear_.assign(direct_ ? size_t(scene_h_) : 0, scene_w_);
  to_clear_left_ = 0;
  renderer_pending_ = false;
  // Drawn on directly, the scene's pixels are the output surface's; the
  // texture only carries them onto the screen.
  scene_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888,
                             direct_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                             scene_w_, scene_h_);
  screen_ = needs_screen() ? SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, screen_w_, screen_h_)
                           : nullptr;
  if (!ok()) {
    std::fprintf(stderr, "pelko: cannot make the drawing targets (%dx%d, %dx%d): %s\n", scene_w_,
                 scene_h_, screen_w_, screen_h_, SDL_GetError());
    return;
  }
  if (direct_) {
    SDL_RenderFlush(r_);
    PixelTarget p = scene_pixels();
    for (int y = 0; y < p.h; ++y) std::fill_n(p.row(y), p.w, 0xFF000000u);
  }
  for (SDL_Texture* t : {direct_ ? nullptr : scene_, screen_}) {
    if (!t) continue;
    SDL_SetRenderTarget(r_, t);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
  }
  unbind();
  if (to_output_) {
    // The window shows the screen at a whole factor, letterboxed; SDL maps
    // mouse and touch positions back to screen pixels with the same sizes.
    SDL_RenderSetLogicalSize(r_, screen_w_, screen_h_);
    SDL_RenderSetIntegerScale(r_, SDL_TRUE);
  }
}

void SdlGfx::set_sizes(int scene_w, int scene_h, int screen_w, int screen_h) {
  scene_w = std::max(1, scene_w), scene_h = std::max(1, scene_h);
  screen_w = std::max(1, screen_w), screen_h = std::max(1, screen_h);
  if (scene_w == scene_w_ && scene_h == scene_h_ && screen_w == screen_w_ &&
      screen_h == screen_h_ && ok())
    return;
  scene_w_ = scene_w, scene_h_ = scene_h, screen_w_ = screen_w, screen_h_ = screen_h;
  pending_.clear();
  first_is_clear_ = false;
  make_targets();
}

int SdlGfx::factor() const {
  return std::max(1, std::min(screen_w_ / scene_w_, screen_h_ / scene_h_));
}

void SdlGfx::use_scene() {
  if (direct_) {
    // The renderer draws next: the clear it would have drawn under it first.
    clear_rows(0, scene_h_);
    renderer_pending_ = true;
  }
  if (bound_) return;
  SDL_SetRenderTarget(r_, direct_ ? nullptr : scene_);
  bound_ = true;
}

PixelTarget SdlGfx::scene_pixels() const {
  return {static_cast<uint32_t*>(output_->pixels), output_->w, output_->h, output_->pitch / 4};
}

void SdlGfx::own_pixels() {
  if (!renderer_pending_) return;
  SDL_RenderFlush(r_);
  renderer_pending_ = false;
}

// The pending clear is done on these rows before they are drawn on, except
// where an opaque copy of columns [cover_l, cover_r) comes next: a row's
// clear waits while such copies cover it from its left edge on, and is never
// done where they reach across.
void SdlGfx::clear_rows(int y0, int y1, int cover_l, int cover_r) {
  if (to_clear_left_ == 0) return;
  y0 = std::max(y0, 0), y1 = std::min(y1, scene_h_);
  cover_l = std::max(cover_l, 0), cover_r = std::min(cover_r, scene_w_);
  PixelTarget p;
  bool owned = false;
  for (int y = y0; y < y1; ++y) {
    int& from = to_clear_[size_t(y)];
    if (from >= scene_w_) continue;
    if (cover_l < cover_r && cover_l <= from) {
      from = std::max(from, cover_r);
    } else {
      if (!owned) {
        own_pixels();
        p = scene_pixels();
        owned = true;
      }
      std::fill(p.row(y) + from, p.row(y) + scene_w_, clear_px_);
      from = scene_w_;
    }
    if (from >= scene_w_) --to_clear_left_;
  }
}

void SdlGfx::settle_scene() {
  clear_rows(0, scene_h_);
  own_pixels();
}

// Draws the part unturned and unscaled at (x, y) on the scene's pixels when
// that gives the renderer's pixels; false when the renderer must draw it.
bool SdlGfx::put_direct(const Image& img, int sx, int sy, int sw, int sh, int x, int y, bool blend,
                        Color tint, double alpha, int flip) {
  PixelMods m{red(tint), green(tint), blue(tint), byte_of(alpha)};
  if (!blend && (m.any() || flip)) return false;
  if (flip && !exact_mirror_) return false;
  Entry& e = cache_[img.serial];
  e.used = frame_;
  if (!e.runs && !e.failed) {
    // Checked as a texture would be made of it.
    if (img.w <= 0 || img.h <= 0) {
      e.failed = true;
    } else if (img.px.size() < size_t(img.w) * size_t(img.h)) {
      std::fprintf(stderr, "pelko: a %dx%d picture has only %zu pixels; not drawn\n", img.w, img.h,
                   img.px.size());
      e.failed = true;
    } else {
      e.runs = std::make_unique<PixelRuns>(PixelRuns::of(img));
      e.opaque = e.runs->opaque;
    }
  }
  if (!e.runs) return true;  // the renderer would draw nothing of it either
  // A wholly opaque picture blended by its own alpha is a copy.
  PixelMode mode = !blend || (!m.any() && e.runs->opaque && !flip) ? PixelMode::copy
                   : m.any()                                       ? PixelMode::blend_mod
                                                                   : PixelMode::blend;
  if (!(mode == PixelMode::copy    ? exact_copy_ && (blend ? exact_blend_ : true)
        : mode == PixelMode::blend ? exact_blend_
                                   : exact_mod_))
    return false;
  // An opaque copy replaces the clear under it.
  int y1 = int(std::min<long>(long(y) + sh, scene_h_));
  if (mode == PixelMode::copy)
    clear_rows(y, y1, x, int(std::min<long>(long(x) + sw, scene_w_)));
  else
    clear_rows(y, y1);
  own_pixels();
  const uint32_t* coloured = nullptr;
  if (mode == PixelMode::blend_mod && m.a == 255 && !e.runs->runs.empty()) {
    // A tint used again (the ground at night) is applied once.
    Color by = tint | 0x1000000u;
    if (e.coloured_by != by) {
      e.coloured = coloured_pixels(img, m);
      e.coloured_by = by;
    }
    coloured = e.coloured.data();
  }
  put_pixels(scene_pixels(), img, *e.runs, sx, sy, sw, sh, x, y, mode, m, coloured,
             flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL);
  return true;
}

void SdlGfx::unbind() {
  // Between frames the window is the target: SDL maps pointer events by the
  // window's logical size only then.
  SDL_SetRenderTarget(r_, nullptr);
  bound_ = false;
}

void SdlGfx::begin_frame() {
  ++frame_;
  pending_.clear();
  first_is_clear_ = false;
  evict();
}

void SdlGfx::forget(const Image& img) {
  auto it = cache_.find(img.serial);
  if (it == cache_.end()) return;
  for (SDL_Texture* t : {it->second.tex, it->second.inv})
    if (t) doomed_.push_back({frame_, t});
  cache_.erase(it);
}

void SdlGfx::evict() {
  // The last frame's screen pass is kept (headless) until the next one ends.
  auto gone = std::partition(doomed_.begin(), doomed_.end(),
                             [this](const auto& d) { return frame_ - d.first < 2; });
  for (auto it = gone; it != doomed_.end(); ++it) SDL_DestroyTexture(it->second);
  doomed_.erase(gone, doomed_.end());
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.used > kKeepFrames) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      if (it->second.inv) SDL_DestroyTexture(it->second.inv);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlGfx::set_target(Target t) { target_ = t; }

void SdlGfx::on_screen(std::function<void()> fn) { pending_.push_back(std::move(fn)); }

SDL_Texture* SdlGfx::make_texture(const Image& img, bool inverted) {
  if (img.w <= 0 || img.h <= 0) return nullptr;
  if (img.px.size() < size_t(img.w) * size_t(img.h)) {
    std::fprintf(stderr, "pelko: a %dx%d picture has only %zu pixels; not drawn\n", img.w, img.h,
                 img.px.size());
    return nullptr;
  }
  SDL_Texture* t =
      SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
  if (!t) {
    std::fprintf(stderr, "pelko: cannot make a %dx%d texture: %s\n", img.w, img.h, SDL_GetError());
    return nullptr;
  }
  if (inverted) {
    // The software renderer has no custom blend modes: invert a copy instead.
    std::vector<uint32_t> px(img.px.begin(), img.px.begin() + ptrdiff_t(img.w) * img.h);
    for (uint32_t& p : px) p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu);
    SDL_UpdateTexture(t, nullptr, px.data(), img.w * 4);
  } else {
    SDL_UpdateTexture(t, nullptr, img.px.data(), img.w * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* SdlGfx::texture(const Image& img, bool inverted, bool* opaque) {
  Entry& e = cache_[img.serial];
  e.used = frame_;
  SDL_Texture*& slot = inverted ? e.inv : e.tex;
  if (!slot && !e.failed) {
    slot = make_texture(img, inverted);
    e.failed = !slot;  // said once; not tried again every frame
    e.opaque = slot && std::all_of(img.px.begin(), img.px.begin() + ptrdiff_t(img.w) * img.h,
                                   [](uint32_t p) { return (p >> 24) == 0xFF; });
  }
  if (opaque) *opaque = e.opaque;
  return slot;
}

void SdlGfx::clear(Color c, double alpha) {
  if (target_ == Target::Scene && direct_) {
    // Done row by row when something is drawn there (or the scene is read).
    own_pixels();
    clear_px_ = uint32_t(byte_of(alpha)) << 24 | (c & 0xFFFFFFu);
    std::fill(to_clear_.begin(), to_clear_.end(), 0);
    to_clear_left_ = scene_h_;
    return;
  }
  auto fn = [this, c, alpha] {
    SDL_SetRenderDrawColor(r_, red(c), green(c), blue(c), byte_of(alpha));
    SDL_RenderClear(r_);
  };
  if (target_ == Target::Screen) {
    // Whatever was queued before a clear of the screen is gone anyway.
    pending_.clear();
    on_screen(fn);
    first_is_clear_ = true;
  } else {
    use_scene();
    fn();
  }
}

// Whether a picture drawn at dst (turned about centre) misses the scene image.
bool SdlGfx::off_scene(const SDL_FRect& dst, const SDL_FPoint& centre, double angle) const {
  double l = dst.x, t = dst.y, r = dst.x + dst.w, b = dst.y + dst.h;
  if (angle != 0) {
    double cx = dst.x + centre.x, cy = dst.y + centre.y;
    double rad = std::hypot(std::max(cx - l, r - cx), std::max(cy - t, b - cy)) + 1;
    l = cx - rad, r = cx + rad, t = cy - rad, b = cy + rad;
  }
  return r <= 0 || b <= 0 || l >= scene_w_ || t >= scene_h_;
}

void SdlGfx::image(const Image& img, double x, double y, double ox, double oy, double xscale,
                   double yscale, double angle, Color tint, double alpha, bool inverted,
                   bool blend) {
  if (xscale == 0 || yscale == 0) return;
  // Image pixel u lands on x + (u - ox) * xscale; a negative scale mirrors it
  // about the origin. Positions snap to whole pixels so art stays crisp.
  double w = std::fabs(xscale) * img.w, h = std::fabs(yscale) * img.h;
  double left = xscale > 0 ? x - ox * xscale : x - (img.w - ox) * -xscale;
  double top = yscale > 0 ? y - oy * yscale : y - (img.h - oy) * -yscale;
  SDL_FRect dst{float(std::floor(left)), float(std::floor(top)), float(std::round(w)),
                float(std::round(h))};
  SDL_FPoint centre{float(std::floor(x) - dst.x), float(std::floor(y) - dst.y)};
  if (target_ == Target::Scene && off_scene(dst, centre, angle)) return;
  if (target_ == Target::Scene && direct_ && !inverted && angle == 0 && std::fabs(xscale) == 1 &&
      std::fabs(yscale) == 1) {
    // Mirrored, it is blended (an opaque one too), as the renderer does.
    int mirror = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    if (put_direct(img, 0, 0, img.w, img.h, int(dst.x), int(dst.y), blend, tint, alpha, mirror))
      return;
  }
  bool opaque = false;
  SDL_Texture* t = texture(img, inverted, &opaque);
  if (!t) return;
  // A wholly opaque picture drawn plainly (not turned, mirrored, scaled,
  // tinted or faded) covers what is under it: it is copied, not blended.
  if (opaque && blend && angle == 0 && xscale == 1 && yscale == 1 && tint == c_white && alpha >= 1)
    blend = false;
  int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  auto fn = [this, t, dst, centre, flip, angle, tint, alpha, blend] {
    SDL_SetTextureColorMod(t, red(tint), green(tint), blue(tint));
    SDL_SetTextureAlphaMod(t, byte_of(alpha));
    SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // SDL turns clockwise; the game's angles run counterclockwise.
    SDL_RenderCopyExF(r_, t, nullptr, &dst, -angle, &centre, SDL_RendererFlip(flip));
  };
  if (target_ == Target::Screen) {
    on_screen(fn);
  } else {
    use_scene();
    fn();
  }
}

void SdlGfx::image_part(const Image& img, int sx, int sy, int sw, int sh, double x, double y,
                        double xscale, double yscale, Color tint, double alpha) {
  if (xscale == 0 || yscale == 0) return;
  // Keep the part inside the image; what is cut off on the left or top moves
  // the drawn part along with it.
  int cx = std::max(0, sx), cy = std::max(0, sy);
  int cw = std::min(sx + sw, img.w) - cx, ch = std::min(sy + sh, img.h) - cy;
  if (cw <= 0 || ch <= 0) return;
  x += (cx - sx) * xscale;
  y += (cy - sy) * yscale;
  if (target_ == Target::Scene && direct_ && xscale == 1 && yscale == 1 &&
      put_direct(img, cx, cy, cw, ch, int(std::floor(x)), int(std::floor(y)), true, tint, alpha))
    return;
  SDL_Texture* t = texture(img, false);
  if (!t) return;
  SDL_Rect src{cx, cy, cw, ch};
  double x2 = x + cw * xscale, y2 = y + ch * yscale;
  SDL_FRect dst{float(std::floor(std::min(x, x2))), float(std::floor(std::min(y, y2))),
                float(std::round(std::fabs(cw * xscale))),
                float(std::round(std::fabs(ch * yscale)))};
  int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  auto fn = [this, t, src, dst, flip, tint, alpha] {
    SDL_SetTextureColorMod(t, red(tint), green(tint), blue(tint));
    SDL_SetTextureAlphaMod(t, byte_of(alpha));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(r_, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
  };
  if (target_ == Target::Screen) {
    on_screen(fn);
  } else {
    use_scene();
    fn();
  }
}

void SdlGfx::rect(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) {
  int l = int(std::floor(std::min(x1, x2))), r = int(std::floor(std::max(x1, x2)));
  int t = int(std::floor(std::min(y1, y2))), b = int(std::floor(std::max(y1, y2)));
  SDL_Rect rc{l, t, r - l + 1, b - t + 1};  // corners are inclusive
  auto fn = [this, rc, c, alpha, outline] {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, red(c), green(c), blue(c), byte_of(alpha));
    if (outline)
      SDL_RenderDrawRect(r_, &rc);
    else
      SDL_RenderFillRect(r_, &rc);
  };
  if (target_ == Target::Screen) {
    on_screen(fn);
  } else {
    use_scene();
    fn();
  }
}

void SdlGfx::line(double x1, double y1, double x2, double y2, Color c, double alpha) {
  int ax = int(std::floor(x1)), ay = int(std::floor(y1));
  int bx = int(std::floor(x2)), by = int(std::floor(y2));
  auto fn = [this, ax, ay, bx, by, c, alpha] {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, red(c), green(c), blue(c), byte_of(alpha));
    SDL_RenderDrawLine(r_, ax, ay, bx, by);
  };
  if (target_ == Target::Screen) {
    on_screen(fn);
  } else {
    use_scene();
    fn();
  }
}

void SdlGfx::scene_to_screen(double x, double y, double w, double h, bool blend) {
  SDL_FRect dst{float(std::floor(x)), float(std::floor(y)), float(std::round(w)),
                float(std::round(h))};
  auto fn = [this, dst, blend] {
    SDL_SetTextureColorMod(scene_, 255, 255, 255);
    SDL_SetTextureAlphaMod(scene_, 255);
    SDL_SetTextureBlendMode(scene_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(r_, scene_, nullptr, &dst);
  };
  // The scene image only ever lands on the screen.
  Target saved = target_;
  target_ = Target::Screen;
  on_screen(fn);
  target_ = saved;
}

Image SdlGfx::read(SDL_Texture* t, int w, int h) {
  Image out(w, h, 0xFF000000u);
  if (!t) return out;
  SDL_RenderFlush(r_);
  SDL_SetRenderTarget(r_, t);
  if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.px.data(), w * 4) != 0)
    std::fprintf(stderr, "pelko: cannot read the picture back: %s\n", SDL_GetError());
  unbind();
  out.touched();
  return out;
}

Image SdlGfx::capture_scene() {
  if (!direct_) return read(scene_, scene_w_, scene_h_);
  settle_scene();
  Image out(scene_w_, scene_h_);
  PixelTarget p = scene_pixels();
  for (int y = 0; y < scene_h_; ++y)
    std::copy_n(p.row(y), scene_w_, out.px.begin() + ptrdiff_t(y) * scene_w_);
  out.touched();
  return out;
}

void SdlGfx::end_frame() {
  if (!ok()) return;
  if (!to_output_) {
    // Headless nobody looks at the screen but a screenshot: it is put
    // together only when one is read.
    shown_ = std::move(pending_);
    shown_clear_ = first_is_clear_;
    shown_auto_ = auto_scene;
    pending_.clear();
    first_is_clear_ = false;
    target_ = Target::Scene;
    unbind();
    return;
  }
  SDL_SetRenderTarget(r_, screen_);
  compose(pending_, first_is_clear_, auto_scene);
  pending_.clear();
  first_is_clear_ = false;
  target_ = Target::Scene;
  unbind();
}

void SdlGfx::compose(const std::vector<std::function<void()>>& ops, bool first_is_clear,
                     bool with_scene) {
  if (direct_) {
    settle_scene();
    SDL_UpdateTexture(scene_, nullptr, output_->pixels, output_->pitch);
  }
  size_t from = 0;
  if (with_scene) {
    // clear() drops whatever was queued before it, so a clear can only come
    // first: it runs, then the scene image, then the rest of the overlay.
    if (!ops.empty() && first_is_clear) {
      ops[0]();
      from = 1;
    } else {
      SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
      SDL_RenderClear(r_);
    }
    int f = factor();
    SDL_Rect dst{offset_x(), offset_y(), scene_w_ * f, scene_h_ * f};
    SDL_SetTextureColorMod(scene_, 255, 255, 255);
    SDL_SetTextureAlphaMod(scene_, 255);
    SDL_SetTextureBlendMode(scene_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r_, scene_, nullptr, &dst);
  }
  for (size_t i = from; i < ops.size(); ++i) ops[i]();
}

void SdlGfx::present() {
  if (!to_output_ || !ok()) return;
  unbind();
  SDL_RenderSetLogicalSize(r_, screen_w_, screen_h_);
  SDL_RenderSetIntegerScale(r_, SDL_TRUE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r_, screen_, nullptr, nullptr);
  SDL_RenderPresent(r_);
}

Image SdlGfx::read_view() { return to_output_ ? sample_screen() : headless_view(); }

Image SdlGfx::sample_screen() {
  Image full = read(screen_, screen_w_, screen_h_);
  // Every s-th pixel from where the scene image sits, so a letterboxed screen
  // reads back true as well.
  int s = factor();
  int x0 = std::max(0, offset_x()), y0 = std::max(0, offset_y());
  Image out(scene_w_, scene_h_, 0xFF000000u);
  for (int y = 0; y < scene_h_; ++y)
    for (int x = 0; x < scene_w_; ++x) {
      int fx = x0 + x * s, fy = y0 + y * s;
      if (fx < screen_w_ && fy < screen_h_) out.at(x, y) = full.at(fx, fy) | 0xFF000000u;
    }
  out.touched();
  return out;
}

Image SdlGfx::headless_view() {
  int f = factor();
  if (offset_x() != 0 || offset_y() != 0) {
    // A screen the scene does not fill by whole factors: put it together at
    // its own size and sample it, as a window would show it.
    SDL_SetRenderTarget(r_, screen_);
    compose(shown_, shown_clear_, shown_auto_);
    unbind();
    return sample_screen();
  }
  // The screen's pixels at a whole factor are the scene image's: draw the
  // screen-space pass at 1 / factor onto a scene-sized picture.
  if (!view_)
    view_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, scene_w_,
                              scene_h_);
  if (!view_) return Image(scene_w_, scene_h_, 0xFF000000u);
  SDL_SetRenderTarget(r_, view_);
  SDL_RenderSetScale(r_, 1.0f / float(f), 1.0f / float(f));
  compose(shown_, shown_clear_, shown_auto_);
  SDL_RenderSetScale(r_, 1, 1);
  unbind();
  Image out = read(view_, scene_w_, scene_h_);
  for (uint32_t& p : out.px) p |= 0xFF000000u;
  out.touched();
  return out;
}

}  // namespace pk
