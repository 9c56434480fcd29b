/*
 * Turns drawing calls in room coordinates into calls on the graphics backend. Each position has
 * the camera offset taken off on the way, and that offset is zero for any target but the scene.
 * Sprite calls meet in sprite_ext and text calls in text_font, while plain shapes go straight to
 * the backend. The public colour, alpha, font and alignment members are state that stays set
 * between calls, so a handler's settings carry over to the next drawing.
 */
#include "engine/draw.h"

#include <cmath>

#include "engine/world.h"

namespace pk {

void Draw::set_target(Target t) {
  // Both copies must change together: this one decides the camera offset, the backend's where the
  // pixels go.
  target_ = t;
  gfx_.set_target(t);
}

// Whole pixels only, so that a camera at 10.7 shifts everything by the same 10. Floor rounds down
// below zero too: -0.5 gives -1.
double Draw::ox() const { return target_ == Target::Scene ? std::floor(cam_.x) : 0; }
double Draw::oy() const { return target_ == Target::Scene ? std::floor(cam_.y) : 0; }

static const Image* frame_of(const Sprite* s, double frame) {
  if (!s || s->frames.empty()) return nullptr;
  long n = long(s->frames.size());
  // The usual case, an index already in range, skips the division; the cast drops the fraction, so
  // 2.9 shows frame 2.
  if (frame >= 0 && frame < double(n)) return &s->frames[size_t(frame)];
  if (!std::isfinite(frame)) frame = 0;  // a damaged value draws the first frame
  // Other indexes wrap round. With 4 frames, 5.7 becomes 5 and then 1, while -0.5 becomes -1 and
  // then 3 once n is added.
  long f = long(std::fmod(std::floor(frame), double(n)));
  if (f < 0) f += n;
  return &s->frames[size_t(f)];
}

void Draw::sprite(const Sprite* s, double frame, double x, double y) {
  sprite_ext(s, frame, x, y, 1, 1, 0, c_white, alpha);
}

void Draw::sprite_ext(const Sprite* s, double frame, double x, double y, double xscale,
                      double yscale, double angle, Color tint, double a, bool inverted) {
  const Image* img = frame_of(s, frame);
  if (!img) return;
  gfx_.image(*img, x - ox(), y - oy(), s->xorig, s->yorig, xscale, yscale, angle, tint, a, inverted);
}

void Draw::shadow(const Sprite* s, double frame, double x, double y, double xscale, double yscale,
                  double angle, double a) {
  // The black tint gives the silhouette; the offset of 3 is not scaled with the sprite.
  sprite_ext(s, frame, x + 3, y + 3, xscale, yscale, angle, c_black, a);
}

void Draw::sprite_part(const Sprite* s, double frame, int sx, int sy, int sw, int sh, double x,
                       double y, double xscale, double yscale, Color tint, double a) {
  const Image* img = frame_of(s, frame);
  if (!img) return;
  // Unlike sprite_ext, the sprite's origin is not passed on here.
  gfx_.image_part(*img, sx, sy, sw, sh, x - ox(), y - oy(), xscale, yscale, tint, a);
}

void Draw::image(const Image& img, double x, double y, bool blend) {
  gfx_.image(img, x - ox(), y - oy(), 0, 0, 1, 1, 0, c_white, 1, false, blend);
}

void Draw::rect(double x1, double y1, double x2, double y2, bool outline) {
  rect_color(x1, y1, x2, y2, color, alpha, outline);
}

void Draw::rect_color(double x1, double y1, double x2, double y2, Color c, double a, bool outline) {
  gfx_.rect(x1 - ox(), y1 - oy(), x2 - ox(), y2 - oy(), c, a, outline);
}

void Draw::line(double x1, double y1, double x2, double y2) {
  gfx_.line(x1 - ox(), y1 - oy(), x2 - ox(), y2 - oy(), color, alpha);
}

static int line_width(const Font* f, std::string_view s) {
  int w = 0;
  for (char c : s) w += f->advance(c);
  // Takes off the spacing after the last character; the test keeps an empty line at 0 instead of
  // going negative.
  return w > 0 ? w - f->spacing : 0;
}

static int line_height(const Font* f) { return f && f->glyphs ? f->glyphs->h + 1 : 8; }

int Draw::text_width(std::string_view s) const {
  if (!font) return 0;
  int best = 0;
  size_t start = 0;
  while (true) {
    size_t p = s.find('#', start);
    // On the last line p is npos, and the huge count is cut by substr to the end of the text. The
    // widest line wins.
    best = std::max(best, line_width(font, s.substr(start, p - start)));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return best;
}

int Draw::text_height(std::string_view s) const {
  int lines = 1;
  for (char c : s) lines += c == '#';
  return lines * line_height(font);
}

void Draw::text(double x, double y, std::string_view s) { text_font(font, x, y, s, 1, 1); }

void Draw::text_ext(double x, double y, std::string_view s, double xs, double ys, double) {
  text_font(font, x, y, s, xs, ys);
}

void Draw::text_font(const Font* f, double x, double y, std::string_view s, double xs, double ys) {
  if (!f || !f->glyphs) return;
  const Font* saved = font;
  font = f;
  int lines = 1;
  for (char c : s) lines += c == '#';
  // With glyphs 7 high and ys 2, a line takes (7 + 1) * 2 = 16, so two lines aligned to the middle
  // start 16 above y.
  double lh = line_height(f) * ys;
  double top = y;
  if (valign == VAlign::middle) top = y - lines * lh / 2;
  if (valign == VAlign::bottom) top = y - lines * lh;
  size_t start = 0;
  for (int ln = 0; ln < lines; ++ln) {
    size_t p = s.find('#', start);
    std::string_view line = s.substr(start, p == std::string_view::npos ? s.npos : p - start);
    double w = line_width(f, line) * xs;
    double cx = x;
    // Each line is aligned on its own width; the floor keeps the shift whole, so a width of 15
    // moves the start left by 7.
    if (halign == HAlign::center) cx = x - std::floor(w / 2);
    if (halign == HAlign::right) cx = x - w;
    for (char c : line) {
      int gi = f->index_of(c);
      // A character without a glyph draws nothing, but the position below still advances by its
      // width.
      if (gi >= 0 && gi < f->glyphs->count()) {
        const Image& g = f->glyphs->frames[size_t(gi)];
        // A font may list fewer left offsets than glyphs; the rest count as 0.
        int left = gi < int(f->lefts.size()) ? f->lefts[size_t(gi)] : 0;
        gfx_.image(g, cx - ox() - left * xs, top + ln * lh - oy(), 0, 0, xs, ys, 0, color, alpha);
      }
      cx += f->advance(c) * xs;
    }
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  font = saved;
}

}  // namespace pk
