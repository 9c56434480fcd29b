// The ground that does not change, drawn from pictures of many tiles at once.
//
// The tiles a frame draws are grouped by 128 x 128 px cells of the scene and
// sheet; a group's picture is put together from their frames once and drawn
// where the first of them would draw, in place of every tile of the group.
// The picture is made again when a tile it shows changes (its frame, sheet
// or place, or it goes: dug ground, re-tiling in the editor).
//
// The result is the very pixels of drawing tile by tile. That holds because
// a group is used only when: each tile is drawn plainly (no scale, turn or
// fading, at whole pixels) with a frame whose pixels are wholly opaque or
// wholly clear; the tiles of a picture do not overlap; and nothing else
// drawn between the group's first and last tile can come near them (a kind
// whose drawing may reach anywhere counts as near). Otherwise that group's
// tiles are drawn one by one in that frame.
#pragma once
#include <cstdint>

namespace pk {
class Instance;
}

namespace pelko {

// Draws the tile as part of its group when it can: true when the tile's
// pixels are (or were, earlier in this frame's draw pass) drawn, or when it
// lies wholly outside the view; false when the caller draws it itself.
bool draw_in_chunk(pk::Instance& tile);

// On by default; off, every tile draws itself (to compare the two).
void use_ground_chunks(bool on);

// What the chunks did so far (for tests and benchmarks).
struct ChunkCounts {
  uint64_t drawn = 0;      // chunk pictures drawn
  uint64_t composed = 0;   // chunk pictures put together
  uint64_t tiles = 0;      // tiles drawn as part of a chunk
  uint64_t fallbacks = 0;  // groups drawn tile by tile instead
};
ChunkCounts chunk_counts();

}  // namespace pelko
