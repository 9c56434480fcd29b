/*
 * Builds tile sheets in memory and hands them to the asset store under the names that the lookup
 * functions return. For each of the 56 frames a bit mask says which neighbours are filled; the
 * mask chooses a source piece for each 8 x 8 quarter, and some frames then get a decoration on
 * top. Underground sheets replace the masks of their first 20 frames with those of a vertical
 * shaft. A returned name stands for a composed sheet only once the build has run on that store,
 * which is why ground2::on_create builds before it asks for a sprite.
 */
#include "terrain/ground_sheets.h"

#include <array>
#include <cstdio>

#include "engine/assets.h"
#include "engine/image.h"

namespace pelko {

namespace {

// All four sides filled and no corners; frames 28 to 43 differ only in the corners they add to
// this.
constexpr unsigned k4 = kU | kR | kD | kL;

// What each frame of a sheet shows; the auto-tiler picks frames by the same
// meaning. Frames 48..55 repeat another frame's neighbours with a decoration.
constexpr std::array<unsigned, kTileFrames> kNeighbours = {
    kU,                          // 0
    kR,                          // 1
    kD,                          // 2
    kL,                          // 3
    kU | kR,                     // 4
    kR | kD,                     // 5
    kD | kL,                     // 6
    kU | kL,                     // 7
    kU | kR | kUR,               // 8
    kR | kD | kDR,               // 9
    kD | kL | kDL,               // 10
    kU | kL | kUL,               // 11
    kU | kR | kD,                // 12
    kR | kD | kL,                // 13
    kU | kD | kL,                // 14
    kU | kR | kL,                // 15
    kU | kR | kD | kUR,          // 16
    kU | kR | kD | kDR,          // 17
    kU | kR | kD | kUR | kDR,    // 18
    kR | kD | kL | kDR,          // 19
    kR | kD | kL | kDL,          // 20
    kR | kD | kL | kDR | kDL,    // 21
    kU | kD | kL | kDL,          // 22
    kU | kD | kL | kUL,          // 23
    kU | kD | kL | kDL | kUL,    // 24
    kU | kR | kL | kUR,          // 25
    kU | kR | kL | kUL,          // 26
    kU | kR | kL | kUR | kUL,    // 27
    k4,                          // 28
    k4 | kUR,                    // 29
    k4 | kDR,                    // 30
    k4 | kDL,                    // 31
    k4 | kUL,                    // 32
    k4 | kUR | kDR,              // 33
    k4 | kDR | kDL,              // 34
    k4 | kDL | kUL,              // 35
    k4 | kUR | kUL,              // 36
    k4 | kUR | kDL,              // 37
    k4 | kDR | kUL,              // 38
    k4 | kUR | kDR | kDL,        // 39
    k4 | kUR | kDR | kUL,        // 40
    k4 | kUR | kDL | kUL,        // 41
    k4 | kDR | kDL | kUL,        // 42
    k4 | kUR | kDR | kDL | kUL,  // 43
    0,                           // 44
    kU | kD,                     // 45
    kR | kL,                     // 46
    0,                           // 47: never chosen, drawn as a lone tile
    k4 | kUR | kDR | kDL | kUL,  // 48
    k4 | kUR | kDR | kDL | kUL,  // 49
    kR | kD | kDR,               // 50
    kD | kL | kDL,               // 51
    kU | kR | kD | kUR | kDR,    // 52
    kU | kD | kL | kDL | kUL,    // 53
    kU | kR | kUR,               // 54
    kU | kL | kUL,               // 55
};

// The values are frame indices into a piece sprite, so their order must match the order of its
// frames.
enum Piece { kLone = 0, kVertical = 1, kHorizontal = 2, kInner = 3, kFill = 4, kDecoration = 5 };

// Chooses the piece for one quarter. The diagonal counts only when both sides are filled. Frame 8
// (up, right, up-right) shows all the outcomes but one: its top-right quarter is fill, top-left
// vertical, bottom-right horizontal and bottom-left lone.
int piece_for(bool vertical, bool horizontal, bool diagonal) {
  if (!vertical && !horizontal) return kLone;
  if (vertical && !horizontal) return kVertical;
  if (!vertical) return kHorizontal;
  return diagonal ? kFill : kInner;
}

constexpr const char* kStageSheets[4] = {"spr_ground", "spr_ground_stage2", "spr_ground_stage3",
                                         "spr_ground_stage4"};
// Background picture of each theme, and the ground2 sheet it selects.
constexpr const char* kThemes[10][2] = {
    {"bg_ground", "spr_ground2_ground"},           {"bg_underground", "spr_ground2_underground"},
    {"bg_castle", "spr_ground2_castle"},           {"bg_underwater", "spr_ground2_underwater"},
    {"bg_ghost_house", "spr_ground2_ghost_house"}, {"bg_airship", "spr_ground2_airship"},
    {"bg_forest", "spr_ground2_forest"},           {"bg_sky", "spr_ground2_sky"},
    {"bg_desert", "spr_ground2_desert"},           {"bg_snow", "spr_ground2_snow"},
};

// The magenta checker of a missing picture, as one piece.
const pk::Sprite& checker() {
  // Made on first use and kept until the program ends, so compose_tile_sheet can hold a pointer to
  // it.
  static const pk::Sprite s = [] {
    pk::Sprite c;
    c.name = "missing";
    c.w = c.h = 16;
    pk::Image img(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) img.at(x, y) = ((x / 4 + y / 4) & 1) ? 0xFFFF00FF : 0xFF000000;
    c.frames.push_back(img);
    c.build_masks();
    return c;
  }();
  return s;
}

}  // namespace

unsigned tile_frame_neighbours(int f) {
  return f >= 0 && f < kTileFrames ? kNeighbours[size_t(f)] : 0;
}

bool tile_frame_decorated(int f) { return f >= 48 && f < kTileFrames && f != 52 && f != 53; }

// Neither side is ever filled in frames 0 to 19, so they use only the lone and vertical pieces:
// frame 0 has lone quarters above and vertical ones below, frame 19 the reverse.
unsigned shaft_frame_neighbours(int f) {
  if (f == 0) return kD;
  if (f == kShaftCells - 1) return kU;
  if (f > 0 && f < kShaftCells) return kU | kD;
  return tile_frame_neighbours(f);
}

// A stone shows here and there down a shaft's walls.
bool shaft_frame_decorated(int f) {
  if (f >= kShaftCells) return tile_frame_decorated(f);
  return f == 4 || f == 9 || f == 15;
}

// Every picture of the pieces really holds 16 x 16 pixels.
static bool whole_pieces(const pk::Sprite& p) {
  // The count test keeps the clamp in compose_tile_sheet from reaching index -1.
  if (p.w != 16 || p.h != 16 || p.count() == 0) return false;
  for (const pk::Image& f : p.frames)
    if (f.w != 16 || f.h != 16 || f.px.size() != 256) return false;
  return true;
}

void compose_tile_sheet(pk::Assets& a, const std::string& sheet, const pk::Sprite* pieces,
                        bool shaft) {
  if (!pieces || !whole_pieces(*pieces)) {
    if (pieces)
      std::fprintf(stderr,
                   "pelko: tile pieces \"%s\" are %d x %d with %d frames; 16 x 16 expected\n",
                   pieces->name.c_str(), pieces->w, pieces->h, pieces->count());
    // With a single frame, every piece index clamps to 0, so the quarters join up into the whole
    // checker again.
    pieces = &checker();
  } else if (pieces->count() < kDecoration && pieces->name != "missing")
    std::fprintf(stderr, "pelko: tile pieces \"%s\" have %d of the 5 pieces; the last is reused\n",
                 pieces->name.c_str(), pieces->count());
  // Clamps to the last frame: with three pieces, a request for fill (4) gives frame 2, the
  // horizontal run.
  auto piece = [&](int k) -> const pk::Image& {
    return pieces->frames[size_t(std::min(k, pieces->count() - 1))];
  };
  pk::Sprite s;
  s.name = sheet;
  s.w = s.h = 16;
  for (int f = 0; f < kTileFrames; ++f) {
    unsigned n = shaft ? shaft_frame_neighbours(f) : kNeighbours[size_t(f)];
    pk::Image img(16, 16);
    for (int qy = 0; qy < 2; ++qy)
      for (int qx = 0; qx < 2; ++qx) {
        // qy 0 is the upper half and qx 0 the left half, so each quarter looks only at the sides
        // and corner it touches.
        bool v = n & (qy == 0 ? kU : kD);
        bool h = n & (qx == 0 ? kL : kR);
        unsigned diag = qy == 0 ? (qx == 0 ? kUL : kUR) : (qx == 0 ? kDL : kDR);
        const pk::Image& src = piece(piece_for(v, h, n & diag));
        for (int yy = qy * 8; yy < qy * 8 + 8; ++yy)
          for (int xx = qx * 8; xx < qx * 8 + 8; ++xx) img.at(xx, yy) = src.at(xx, yy);
      }
    bool decorated = shaft ? shaft_frame_decorated(f) : tile_frame_decorated(f);
    // No clamping here: a sheet of exactly five pieces stays undecorated instead of having its
    // fill piece stamped on.
    if (decorated && pieces->count() > kDecoration) {
      const pk::Image& deco = pieces->frames[kDecoration];
      // A decoration pixel replaces the tile's pixel without blending, and only where both are not
      // fully clear, so the tile's outline stays as it was.
      for (int yy = 0; yy < 16; ++yy)
        for (int xx = 0; xx < 16; ++xx)
          if ((deco.at(xx, yy) >> 24) != 0 && (img.at(xx, yy) >> 24) != 0)
            img.at(xx, yy) = deco.at(xx, yy);
    }
    s.frames.push_back(std::move(img));
  }
  // Needs the complete set of frames, and must come before the sprite is moved into the store.
  s.build_masks();
  a.add_sprite(std::move(s));
}

void build_ground_sheets(pk::Assets& a) {
  // The first stage sheet stands for the whole set: a store that already holds it gets none of the
  // others.
  if (a.find_sprite(kStageSheets[0])) return;
  auto one = [&](const char* sheet, bool shaft) {
    std::string p = std::string(sheet) + "_pieces";
    compose_tile_sheet(a, sheet, a.sprite(p), shaft);
  };
  for (const char* s : kStageSheets) one(s, false);
  one(kGround2OwnSheet, true);
  for (const auto& t : kThemes) one(t[1], true);
}

// The limits themselves belong to the lower stage: 6 still gives the first sheet, 6.5 the second
// and 22 the third. Testing from the highest limit down lets the first match decide.
const char* ground_stage_sheet(double nivel) {
  if (nivel > 22) return kStageSheets[3];
  if (nivel > 12) return kStageSheets[2];
  if (nivel > 6) return kStageSheets[1];
  return kStageSheets[0];
}

const char* ground2_theme_sheet(const std::string& background) {
  for (const auto& t : kThemes)
    if (background == t[0]) return t[1];
  // Not a null pointer, because ground2::on_create reads the first character to tell whether a
  // theme was found.
  return "";
}

}  // namespace pelko
