/*
 * Paints a level document into a small image, back to front: a flat sky colour, the theme's
 * backdrop, ground tiles, placed objects, then the start flag, so later layers cover earlier ones.
 * One View, fixed at the start, maps picture pixels to scene points for every layer. Sprites are
 * sampled at one point per pixel without blending, and missing sprites or settings fall back to
 * plain colours, marks or defaults.
 */
#include "storage/thumbnail.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets.h"
#include "storage/level_file.h"
#include "terrain/ground_sheets.h"

namespace pelko {

namespace {

// Picture column tx covers the scene from x0 + tx * scale up to the next column; rows work the
// same way from y0.
struct View {
  double x0, y0, scale;  // scene point of the picture's corner; scene px per picture px
  int w, h;
};

// Dims red most and blue least, then lifts blue by 20, giving a bluish dark. The day sky 5C94FC
// (92, 148, 252) becomes (41, 74, 196). The result is opaque whatever alpha came in.
uint32_t night(uint32_t c) {
  uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  r = r * 45 / 100, g = g * 50 / 100, b = std::min(255u, b * 70 / 100 + 20);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Samples `frame` of `s` standing at (x, y) into the picture: each picture
// pixel takes the sprite pixel under its centre.
void stamp(pk::Image& out, const View& v, const pk::Sprite& s, int frame, double x, double y,
           bool dark) {
  if (s.frames.empty()) return;
  const pk::Image& img = s.frames[size_t(std::clamp(frame, 0, s.count() - 1))];
  // The sprite's origin is placed at (x, y), so its top left corner lies at (l, t).
  double l = x - s.xorig, t = y - s.yorig;
  int tx0 = std::max(0, int(std::floor((l - v.x0) / v.scale)));
  int ty0 = std::max(0, int(std::floor((t - v.y0) / v.scale)));
  int tx1 = std::min(v.w - 1, int(std::floor((l + s.w - v.x0) / v.scale)));
  int ty1 = std::min(v.h - 1, int(std::floor((t + s.h - v.y0) / v.scale)));
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) {
      // With a scale of 4, x0 at 0 and a 16 px wide sprite at l = 16, the columns run from 4 to 8.
      // Column 4 samples sprite pixel 2, while column 8 would sample 18, so the test below has to
      // drop it.
      int sx = int(std::floor(v.x0 + (tx + 0.5) * v.scale - l));
      int sy = int(std::floor(v.y0 + (ty + 0.5) * v.scale - t));
      if (sx < 0 || sy < 0 || sx >= img.w || sy >= img.h) continue;
      uint32_t c = img.at(sx, sy);
      // There is no blending: pixels under half opacity are left out and the rest are drawn solid.
      if ((c >> 24) < 0x80) continue;
      out.at(tx, ty) = dark ? night(c) : (c | 0xFF000000u);
    }
}

// The picture of a stored kind: its own sprite by the game's naming
// ("obj_block" is drawn with "spr_block"), else none.
const pk::Sprite* picture_of(const pk::Assets& a, const std::string& stored_id) {
  // Only a leading obj_ is removed; a stored name without it, such as ICE, is used whole and looks
  // for spr_ICE.
  std::string kind = stored_id.rfind("obj_", 0) == 0 ? stored_id.substr(4) : stored_id;
  if (kind.empty()) return nullptr;
  return a.find_sprite("spr_" + kind);
}

// Fills a 2 x 2 block whose lower right pixel lies 8 scene px in from the object's position,
// clipped pixel by pixel at the picture's edges.
void mark(pk::Image& out, const View& v, double x, double y, uint32_t c) {
  int tx = int(std::floor((x + 8 - v.x0) / v.scale)), ty = int(std::floor((y + 8 - v.y0) / v.scale));
  for (int dy = -1; dy <= 0; ++dy)
    for (int dx = -1; dx <= 0; ++dx) {
      int px = tx + dx, py = ty + dy;
      if (px >= 0 && py >= 0 && px < v.w && py < v.h) out.at(px, py) = c;
    }
}

}  // namespace

pk::Image level_thumbnail(const LevelDoc& doc, pk::Assets& assets, int w, int h) {
  w = std::max(w, 8), h = std::max(h, 8);
  const LevelSettings& s = doc.settings;
  bool dark = s.modo_noche.value_or(0) == 1;
  View v;
  v.w = w, v.h = h;
  // For h = 108 one pixel covers 4 scene px, so a picture 192 wide shows 768 of them.
  v.scale = kLevelHeight / h;
  double width = w * v.scale;
  // Never less than the view's width, which keeps the upper bound of the clamp below from falling
  // under 0.
  double level = std::max(width, s.level_size.value_or(width));
  // The start sits a quarter of the way in, unless the level's ends stop the view: with a width of
  // 768, a start at 1000 gives 808, and a start at 100 gives 0.
  v.x0 = std::clamp(s.jugador_x.value_or(0) - width / 4, 0.0, level - width);
  v.y0 = 0;

  pk::Image out(w, h, dark ? 0xFF101830u : 0xFF5C94FCu);
  if (const pk::Sprite* bg = s.fondo ? assets.find_sprite(*s.fondo) : nullptr;
      bg && !bg->frames.empty()) {
    const pk::Image& img = bg->frames[0];
    for (int ty = 0; ty < h; ++ty)
      for (int tx = 0; tx < w; ++tx) {
        // The backdrop moves at half the camera's speed.
        double sx = std::fmod((v.x0 / 2 + (tx + 0.5) * v.scale), img.w);
        // The backdrop's full height is stretched over the level's height, while its width repeats
        // through the fmod above.
        double sy = (ty + 0.5) * v.scale * img.h / kLevelHeight;
        uint32_t c = img.at(int(sx), std::clamp(int(sy), 0, img.h - 1)) | 0xFF000000u;
        out.at(tx, ty) = dark ? night(c) : c;
      }
  }

  build_ground_sheets(assets);
  double right = v.x0 + width;
  if (const pk::Sprite* g = assets.find_sprite(ground_stage_sheet(0)))
    for (const GroundEntry& e : doc.ground)
      if (e.x_pos + 16 > v.x0 && e.x_pos < right) {
        double f = e.subimagen;
        // The frame comes from the document, so it is checked before the cast: a value that is not
        // finite, is negative or lies past the last frame shows frame 0.
        int frame = std::isfinite(f) && f >= 0 && f < g->count() ? int(f) : 0;
        stamp(out, v, *g, frame, e.x_pos, e.y_pos, dark);
      }
  for (const PlacedObject& o : doc.objects) {
    // The 32 px margin on both sides keeps objects that stand just outside the view but reach into
    // it.
    if (o.x_pos + 32 < v.x0 || o.x_pos - 32 > right) continue;
    if (const pk::Sprite* p = picture_of(assets, o.obj))
      stamp(out, v, *p, 0, o.x_pos, o.y_pos, dark);
    else
      mark(out, v, o.x_pos, o.y_pos, 0xFFF08C28u);
  }
  // The start: a small red and white flag.
  if (s.jugador_x && s.jugador_y) {
    int tx = int(std::floor((*s.jugador_x - v.x0) / v.scale));
    int ty = int(std::floor((*s.jugador_y + 16 - v.y0) / v.scale));
    // The pole is six pixels tall with its foot 16 scene px below the start point; the cloth
    // covers the top three rows to its right.
    for (int dy = -5; dy <= 0; ++dy)
      if (tx >= 0 && tx < w && ty + dy >= 0 && ty + dy < h) out.at(tx, ty + dy) = 0xFFFFFFFFu;
    for (int dy = -5; dy <= -3; ++dy)
      for (int dx = 1; dx <= 3; ++dx)
        if (tx + dx >= 0 && tx + dx < w && ty + dy >= 0 && ty + dy < h)
          out.at(tx + dx, ty + dy) = 0xFFE03C3Cu;
  }
  out.touched();
  return out;
}

}  // namespace pelko
