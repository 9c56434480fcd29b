// Drawing straight on 32-bit 0xAARRGGBB pixels, with the arithmetic of the
// software renderer's own copies and blends, for the plain cases that make
// up nearly all of a frame: a picture put down unturned and unscaled, copied,
// blended by its own alpha, or blended with a colour and opacity applied.
//
// A picture is walked as runs of opaque and of partly see-through pixels;
// clear pixels (which leave the target as it is) are skipped.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/image.h"

namespace pk {

struct PixelRuns {
  struct Run {
    int x = 0, n = 0;
    bool opaque = false;
  };
  std::vector<uint32_t> first;  // per row, its first run; h + 1 entries
  std::vector<Run> runs;
  bool opaque = false;  // every pixel fully opaque
  static PixelRuns of(const Image& img);
};

// Pixels with a pitch (in pixels).
struct PixelTarget {
  uint32_t* px = nullptr;
  int w = 0, h = 0, pitch = 0;
  uint32_t* row(int y) const { return px + ptrdiff_t(y) * pitch; }
};

// How a picture is put down: copied as it is; blended by its own alpha;
// blended with its colour multiplied by (r, g, b) and its alpha by a.
enum class PixelMode { copy, blend, blend_mod };

struct PixelMods {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool any() const { return (r & g & b & a) != 255; }
};

// The part (sx, sy, sw, sh) of img, which must lie inside it, with its
// top-left at (x, y) of the target; what falls outside the target is cut.
// `coloured`, for a colour applied at full opacity: img's pixels with it
// applied (see coloured_pixels), which its opaque pixels become as they are.
// Mirrored left to right or top to bottom, the part keeps its place (a copy
// is never mirrored).
void put_pixels(const PixelTarget& t, const Image& img, const PixelRuns& runs, int sx, int sy,
                int sw, int sh, int x, int y, PixelMode mode, PixelMods mods,
                const uint32_t* coloured = nullptr, bool mirror_x = false, bool mirror_y = false);
std::vector<uint32_t> coloured_pixels(const Image& img, PixelMods mods);

// One pixel of each way, as the renderer's blends give them.
uint32_t blend_pixel(uint32_t src, uint32_t dst);
uint32_t blend_mod_pixel(uint32_t src, uint32_t dst, PixelMods m);

}  // namespace pk
