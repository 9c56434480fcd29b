/*
 * Thins a level's objects and ground tiles in two separate passes, so one cell may keep 16 of
 * each.
 */
#include "storage/cell_bound.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/files.h"

namespace pelko {

namespace {

// Positions are bounded when read (kFarthestPosition), so a cell number fits
// in 32 bits either way.
uint64_t cell_of(double x, double y) {
  // Floor keeps the cells beside the origin apart: x = -1 falls in cell -1, where truncation would
  // put it in cell 0 with x = 1.
  auto c = [](double v) { return uint32_t(int32_t(std::floor(v / kCellSize))); };
  return uint64_t(c(x)) << 32 | c(y);
}

template <class Entry>
void bound(std::vector<Entry>& entries, const char* what, std::vector<std::string>& problems) {
  std::unordered_map<uint64_t, size_t> held;
  size_t dropped = 0;
  double first_x = 0, first_y = 0;
  size_t to = 0;
  for (size_t from = 0; from < entries.size(); ++from) {
    Entry& e = entries[from];
    // A cell met for the first time starts at 0.
    size_t& n = held[cell_of(e.x_pos, e.y_pos)];
    if (n == kMostPerCell) {
      if (!dropped++) first_x = e.x_pos, first_y = e.y_pos;
      continue;
    }
    ++n;
    // Kept entries slide down over the dropped ones in place, which preserves their order; the
    // test avoids moving an entry onto itself.
    if (to != from) entries[to] = std::move(e);
    ++to;
  }
  if (!dropped) return;
  entries.resize(to);
  problems.push_back(std::to_string(dropped) + " " + what + " piled past the " +
                     std::to_string(kMostPerCell) + " one cell may hold (the first at " +
                     pk::number_to_text(first_x) + ", " + pk::number_to_text(first_y) +
                     "); left out");
}

}  // namespace

void bound_cells(LevelDoc& doc, std::vector<std::string>& problems) {
  bound(doc.objects, "objects", problems);
  bound(doc.ground, "ground tiles", problems);
}

}  // namespace pelko
