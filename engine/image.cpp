/*
 * Turns the pixels of frames into what collision and text layout read: packed bit masks with one
 * shared box, and per-glyph offsets and widths. mask_at and advance read only these stored
 * results, so build_masks and build have to run again once the frames or font settings change.
 */
#include "engine/image.h"

#include <algorithm>
#include <atomic>

namespace pk {

uint64_t Image::next_serial() {
  // Atomic, so images created on different threads still get different serials.
  static std::atomic<uint64_t> n{1};
  return n++;
}

void Sprite::build_masks() {
  masks.clear();
  box = IBox{};
  bool any = false;
  for (const Image& f : frames) {
    // Rounds up to whole words: a 10 x 7 sprite needs 70 bits, and (70 + 63) / 64 gives 2 words.
    std::vector<uint64_t> m((size_t(w) * h + 63) / 64, 0);
    for (int y = 0; y < h && y < f.h; ++y)
      for (int x = 0; x < w && x < f.w; ++x)
        if ((f.at(x, y) >> 24) != 0) {
          size_t bit = size_t(y) * w + x;
          m[bit / 64] |= uint64_t(1) << (bit % 64);
          if (!any) {
            box = {x, y, x, y};
            any = true;
          } else {
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
          }
        }
    masks.push_back(std::move(m));
  }
}

bool Sprite::mask_at(int frame, int px, int py) const {
  if (masks.empty() || px < 0 || py < 0 || px >= w || py >= h) return false;
  // Frames wrap both ways: with 4 masks, frame 5 reads mask 1, and frame -1 leaves remainder -1,
  // which becomes 3.
  long n = long(masks.size()), f = frame % n;
  const auto& m = masks[size_t(f < 0 ? f + n : f)];
  size_t bit = size_t(py) * w + px;
  return bit / 64 < m.size() && ((m[bit / 64] >> (bit % 64)) & 1) != 0;
}

int Font::index_of(char c) const {
  auto p = chars.find(c);
  return p == std::string::npos ? -1 : int(p);
}

void Font::build() {
  widths.clear();
  lefts.clear();
  if (!glyphs) return;
  for (int i = 0; i < glyphs->count(); ++i) {
    const Image& g = glyphs->frames[size_t(i)];
    int l = g.w, r = -1;
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x)
        if (g.at(x, y) >> 24) {
          l = std::min(l, x);
          r = std::max(r, x);
        }
    // No opaque column was found, so the glyph takes the width of a space: with space 4, r is 3
    // and the width 4.
    if (r < 0) {
      l = 0;
      r = space - 1;
    }
    if (!proportional) {
      l = 0;
      r = g.w - 1;
    }
    lefts.push_back(l);
    widths.push_back(r - l + 1);
  }
}

int Font::advance(char c) const {
  int i = index_of(c);
  if (i < 0 || i >= int(widths.size())) return space + spacing;
  return widths[size_t(i)] + spacing;
}

}  // namespace pk
