// Readers of the sprite and font text formats. A bad block is reported on
// standard error (file and line) and skipped; the blocks around it still load.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/image.h"

namespace pk {

using Palette = std::map<char, uint32_t>;
using Palettes = std::map<std::string, Palette, std::less<>>;

// The biggest sprite the reader accepts; anything larger is a broken file.
constexpr int kMaxSpriteSide = 4096;
constexpr int kMaxSpriteFrames = 512;

// Every `palette` block of `text` (sprite and font blocks are passed over).
void read_palettes(const std::string& text, const std::string& file, Palettes& out);
// Every `sprite` block, with masks and boxes built; palette and font blocks
// are passed over. A sprite whose header says `like OTHER` has no frames of
// its own: it takes the rows of OTHER (a sprite above it in the same text, of
// the same size) in its own colours, as a night picture takes its day one.
std::vector<Sprite> read_sprites(const std::string& text, const std::string& file,
                                 const Palettes& palettes);

// The rows of a sprite whose text was read and checked but whose pictures
// are not made yet: where each frame's first row starts in the text, and the
// colours of its characters.
struct SpriteRows {
  std::shared_ptr<const std::string> text;
  std::vector<size_t> first_rows;
  Palette palette;
  std::optional<IBox> box;  // a box given in the header
};
// As read_sprites, with every fault reported now, but each sprite keeps its
// rows (and so the text) instead of its pictures until make_pictures.
std::vector<Sprite> read_sprites_later(std::shared_ptr<const std::string> text, const std::string& file,
                                       const Palettes& palettes);
// Makes the frames, masks and box of a sprite read by read_sprites_later
// (nothing for one that has them).
void make_pictures(Sprite& s);

struct FontDef {
  std::string name;
  std::string glyphs;  // sprite whose frames are the glyphs
  std::string chars;   // one character per frame, in frame order
  bool proportional = true;
  int spacing = 1;
  int space = 4;
  int line = 0;  // where the block starts, for messages
};
// Every `font` block:
//   font NAME / glyphs SPRITE / chars TEXT / width proportional|fixed /
//   spacing N / space N / end
std::vector<FontDef> read_fonts(const std::string& text, const std::string& file);

}  // namespace pk
