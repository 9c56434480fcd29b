// Pixel pictures and sprites. Pixels are 0xAARRGGBB; a pixel with alpha 0 is
// transparent and takes no part in collision masks.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pk {

struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // w * h, row-major
  uint64_t serial = next_serial();  // textures are cached by this; bump it after editing px

  Image() = default;
  Image(int w_, int h_, uint32_t fill = 0) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
  uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
  void touched() { serial = next_serial(); }
  static uint64_t next_serial();
};

// Inclusive edges in sprite pixels.
struct IBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left || bottom < top; }
};

struct SpriteRows;

struct Sprite {
  std::string name;
  int w = 0, h = 0;          // frame size
  int xorig = 0, yorig = 0;  // origin inside the frame
  bool precise = false;      // exact per-pixel collision instead of the box
  std::vector<Image> frames;
  // Per frame, one bit a pixel (bit y * w + x of the words), set = solid.
  std::vector<std::vector<uint64_t>> masks;
  IBox box;                  // union of the opaque pixels of every frame
  // Art read from text is made into frames, masks and box the first time the
  // sprite is looked up (see Assets); until then its checked rows wait here.
  std::shared_ptr<const SpriteRows> rows;

  int count() const { return int(frames.size()); }
  // Builds masks and the box from the frames' alpha (or uses a given box).
  void build_masks();
  bool mask_at(int frame, int px, int py) const;
};

// A sprite font: glyph frames in the order of `chars`.
struct Font {
  const Sprite* glyphs = nullptr;
  std::string chars;
  int space = 4;     // advance of ' ' and unknown characters
  int spacing = 1;   // extra pixels between glyphs
  bool proportional = true;
  int index_of(char c) const;
  int advance(char c) const;
  std::vector<int> widths;  // per glyph: the opaque width (filled by build)
  std::vector<int> lefts;   // per glyph: first opaque column
  void build();
};

}  // namespace pk
