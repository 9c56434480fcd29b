// What one cell of a level may hold. The editor places one object per free
// cell and a player may drop a few more onto it; a pile of thousands comes
// only from a broken or hostile file, and every object of a pile touches
// every other one each frame.
#pragma once
#include <string>
#include <vector>

#include "storage/level_file.h"

namespace pelko {

inline constexpr int kCellSize = 16;
inline constexpr size_t kMostPerCell = 16;

// Leaves out, in file order, the objects (and the ground tiles) past the
// first kMostPerCell of their 16-pixel cell, with one problem line for each.
void bound_cells(LevelDoc& doc, std::vector<std::string>& problems);

}  // namespace pelko
