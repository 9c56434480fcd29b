// The 56-frame tile sheets of the ground tiles, composed at load time from a
// few hand-drawn pieces per sheet so that edges and corners always join.
//
// A piece sprite ("<sheet>_pieces", 16 x 16) holds, frame by frame:
//   0 a lone tile (outer corners and edges all round)
//   1 a vertical run (edges left and right, open above and below)
//   2 a horizontal run (edges above and below, open left and right)
//   3 inner corners (open on all four sides, the four diagonals missing)
//   4 fill
//   5 (optional) a decoration stamped on most variant frames 48..55
// Each 8 x 8 quarter of a tile frame is taken from the piece that matches the
// two neighbours beside that quarter and the one across its corner.
#pragma once
#include <string>

namespace pk {
class Assets;
struct Sprite;
}  // namespace pk

namespace pelko {

constexpr int kTileFrames = 56;

// Neighbour bits of a tile frame.
enum : unsigned { kU = 1, kR = 2, kD = 4, kL = 8, kUL = 16, kUR = 32, kDL = 64, kDR = 128 };
// The neighbours that the picture of frame f shows (frame 47 shows a lone tile).
unsigned tile_frame_neighbours(int f);
// True for the frames that add a decoration to the picture of another frame.
// The variants that run down the sides of a two-wide pillar (52, 53) stay
// plain, so a wall of them is not dotted with the same stone in every cell.
bool tile_frame_decorated(int f);

// Underground sheets: digging numbers a shaft's cells 0 to 19 from the top,
// and a cell made later takes 0, 1, 2 or 5 by the cells above it. Those
// frames show a shaft: 0 its top (closed above), 19 its foot (closed below),
// the rest its body (open above and below); frames 20 and up keep the tile
// meaning for the editor's re-tiling.
constexpr int kShaftCells = 20;
unsigned shaft_frame_neighbours(int f);
bool shaft_frame_decorated(int f);

// Builds every ground sheet once per asset store (later calls do nothing).
void build_ground_sheets(pk::Assets& a);
// Composes one sheet from a piece sprite; missing or odd pieces give the
// placeholder picture so the tile still has its 16 x 16 shape.
void compose_tile_sheet(pk::Assets& a, const std::string& sheet, const pk::Sprite* pieces,
                        bool shaft = false);

// Sheet of a `ground` tile by the progression stage.
const char* ground_stage_sheet(double nivel);
// Sheet of a `ground2` tile by the scene's first background; "" for no theme.
const char* ground2_theme_sheet(const std::string& background);
constexpr const char* kGround2OwnSheet = "spr_ground2";


}  // namespace pelko
