// Uniform spatial grid over every instance (active or not), so that queries and
// region activation cost what lies near them, not the size of the level.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/instance.h"

namespace pk {

class SpatialGrid {
 public:
  static constexpr int kCell = 64;
  void insert(Instance* i);
  void remove(Instance* i);
  void update(Instance* i);  // after its box changed
  // Calls fn(inst) once for every filed instance whose cells meet the area.
  template <class F>
  void query(double l, double t, double r, double b, F&& fn) const;
  size_t cell_count() const { return cells_.size(); }

 private:
  static int64_t key(int cx, int cy) { return (int64_t(cx) << 32) ^ int64_t(uint32_t(cy)); }
  static void cells_of(const Instance* i, int& x0, int& y0, int& x1, int& y1);
  void file(Instance* i, int x0, int y0, int x1, int y1);
  void unfile(Instance* i);
  std::unordered_map<int64_t, std::vector<Instance*>> cells_;
};

template <class F>
void SpatialGrid::query(double l, double t, double r, double b, F&& fn) const {
  int x0 = int(std::floor(l / kCell)), y0 = int(std::floor(t / kCell));
  int x1 = int(std::floor(r / kCell)), y1 = int(std::floor(b / kCell));
  bool multi = x1 > x0 || y1 > y0;
  std::vector<Instance*> found;
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) {
      auto it = cells_.find(key(cx, cy));
      if (it == cells_.end()) continue;
      for (Instance* i : it->second) {
        if (multi && (i->grid_x1_ > i->grid_x0_ || i->grid_y1_ > i->grid_y0_)) {
          // Spans cells: report it from the first cell of the area it meets.
          int fx = std::max(x0, i->grid_x0_), fy = std::max(y0, i->grid_y0_);
          if (fx != cx || fy != cy) continue;
        }
        fn(i);
      }
    }
}

}  // namespace pk
