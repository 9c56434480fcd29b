#include "platform/scene_pixels.h"

#include <algorithm>
#include <cstring>

namespace pk {

PixelRuns PixelRuns::of(const Image& img) {
  PixelRuns out;
  out.first.reserve(size_t(std::max(0, img.h)) + 1);
  out.opaque = true;
  for (int y = 0; y < img.h; ++y) {
    out.first.push_back(uint32_t(out.runs.size()));
    const uint32_t* p = img.px.data() + ptrdiff_t(y) * img.w;
    for (int x = 0; x < img.w;) {
      uint32_t a = p[x] >> 24;
      if (a == 0) {
        out.opaque = false;
        ++x;
        continue;
      }
      bool opaque = a == 255;
      int e = x + 1;
      while (e < img.w && (p[e] >> 24) != 0 && ((p[e] >> 24) == 255) == opaque) ++e;
      out.runs.push_back({x, e - x, opaque});
      out.opaque = out.opaque && opaque;
      x = e;
    }
  }
  out.first.push_back(uint32_t(out.runs.size()));
  return out;
}

// By its own alpha: each channel is the source's share plus the target's,
// each cut to whole steps of 1/256; the alpha channel takes the source's at
// full weight. Fully opaque pixels are copied, clear ones leave the target.
uint32_t blend_pixel(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t na = 255 - a;
  uint32_t r = (((s >> 16) & 255) * a >> 8) + (((d >> 16) & 255) * na >> 8);
  uint32_t g = (((s >> 8) & 255) * a >> 8) + (((d >> 8) & 255) * na >> 8);
  uint32_t b = ((s & 255) * a >> 8) + ((d & 255) * na >> 8);
  uint32_t al = (a * 255 >> 8) + ((d >> 24) * na >> 8);
  return al << 24 | r << 16 | g << 8 | b;
}

// With a colour and opacity applied: the source is multiplied by them, then
// by its alpha, and laid over the target weighted by what it leaves through.
uint32_t blend_mod_pixel(uint32_t s, uint32_t d, PixelMods m) {
  uint32_t sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255, sa = s >> 24;
  uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
  sr = sr * m.r / 255, sg = sg * m.g / 255, sb = sb * m.b / 255;
  sa = sa * m.a / 255;
  if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
  uint32_t k = 255 - sa;
  dr = sr + k * dr / 255, dg = sg + k * dg / 255, db = sb + k * db / 255, da = sa + k * da / 255;
  return da << 24 | dr << 16 | dg << 8 | db;
}

std::vector<uint32_t> coloured_pixels(const Image& img, PixelMods mods) {
  std::vector<uint32_t> out(size_t(img.w) * size_t(img.h));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = blend_mod_pixel(img.px[i] | 0xFF000000u, 0, mods);
  return out;
}

void put_pixels(const PixelTarget& t, const Image& img, const PixelRuns& runs, int sx, int sy,
                int sw, int sh, int x, int y, PixelMode mode, PixelMods mods,
                const uint32_t* coloured, bool mirror_x, bool mirror_y) {
  if (mods.a != 255) coloured = nullptr;
  if (mode == PixelMode::copy) mirror_x = mirror_y = false;
  // The target's columns [x0, x1) and rows [y0, y1) that the part covers.
  long x0 = std::max<long>(x, 0), x1 = std::min<long>(long(x) + sw, t.w);
  long y0 = std::max<long>(y, 0), y1 = std::min<long>(long(y) + sh, t.h);
  if (x0 >= x1 || y0 >= y1) return;
  // Source column u lands on target column u + off, or mirrored on off - u.
  long off = mirror_x ? long(x) + sx + sw - 1 : long(x) - sx;
  long u0 = mirror_x ? off - (x1 - 1) : x0 - off, u1 = mirror_x ? off - x0 + 1 : x1 - off;
  for (long ty = y0; ty < y1; ++ty) {
    long v = mirror_y ? sy + (sh - 1 - (ty - y)) : sy + (ty - y);
    const uint32_t* src = img.px.data() + v * img.w;
    uint32_t* row = t.row(int(ty));
    if (mode == PixelMode::copy) {
      std::memcpy(row + x0, src + u0, size_t(u1 - u0) * 4);
      continue;
    }
    for (uint32_t k = runs.first[size_t(v)], e = runs.first[size_t(v) + 1]; k < e; ++k) {
      const PixelRuns::Run& r = runs.runs[k];
      if (r.x >= u1) break;
      long a = std::max<long>(r.x, u0), b = std::min<long>(long(r.x) + r.n, u1);
      if (a >= b) continue;
      if (mirror_x) {
        const uint32_t* from = r.opaque && coloured ? coloured + v * img.w : src;
        if (r.opaque && (mode == PixelMode::blend || coloured))
          for (long u = a; u < b; ++u) row[off - u] = from[u];
        else if (mode == PixelMode::blend)
          for (long u = a; u < b; ++u) row[off - u] = blend_pixel(src[u], row[off - u]);
        else
          for (long u = a; u < b; ++u) row[off - u] = blend_mod_pixel(src[u], row[off - u], mods);
        continue;
      }
      if (mode == PixelMode::blend) {
        if (r.opaque) {
          std::memcpy(row + (a + off), src + a, size_t(b - a) * 4);
        } else {
          for (long u = a; u < b; ++u) row[u + off] = blend_pixel(src[u], row[u + off]);
        }
      } else if (r.opaque && coloured) {
        // At full opacity an opaque pixel covers the target with its colour.
        std::memcpy(row + (a + off), coloured + v * img.w + a, size_t(b - a) * 4);
      } else {
        for (long u = a; u < b; ++u) row[u + off] = blend_mod_pixel(src[u], row[u + off], mods);
      }
    }
  }
}

}  // namespace pk
