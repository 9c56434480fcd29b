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
  // Whether query() over the area would come to the instance.
  static bool files_in(const Instance* i, double l, double t, double r, double b) {
    return i->in_grid_ && i->grid_x0_ <= cell(r) && i->grid_x1_ >= cell(l) &&
           i->grid_y0_ <= cell(b) && i->grid_y1_ >= cell(t);
  }
  // Every change of an instance (filed, taken out, moved or changed) tells
  // it, and everything filed in its cells whose box meets its box (before
  // and after) and whose contacts name a family of it, to look again at what
  // it touches: one not told since it last looked lies among what it lay
  // among then, as far as its contacts go. What has no box touches nothing
  // and tells no one.
  void stamp(Instance* i);
  // Wakes the watchers of its cells without telling anything to look again
  // (what comes or goes by waking or sleeping stays filed, and is still among
  // what touches its neighbours).
  void ring_cells(const Instance* i);
  // While the contacts phase runs, instances look and their marks are
  // cleared one by one, so every change tells whom it concerns. Between two
  // such phases marks stay (an instance filed later is marked as it comes):
  // a cell keeps the area the changes of one kind covered, and a change of
  // that kind inside it tells no one again.
  void looking(bool on) { epoch_ = on ? 0 : ++epochs_; }
  // Whether two boxes share any area: what touches needs at least that.
  static bool meets(const Box& a, const Box& b) {
    return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
  }

  // Resting instances watch the cells around them: any change in one of
  // those cells lists them in `rung` for the world to wake.
  void watch(Instance* i, double l, double t, double r, double b);
  void unwatch(Instance* i);
  // Calls fn(inst) for every watcher of a cell that meets the area (an
  // instance watching several such cells comes once per cell).
  template <class F>
  void watchers(double l, double t, double r, double b, F&& fn) const;
  bool watched() const { return !watch_.empty(); }
  std::vector<Instance*> rung;

 private:
  static int64_t key(int cx, int cy) { return (int64_t(cx) << 32) ^ int64_t(uint32_t(cy)); }
  // Cell of a scene coordinate, held to a range that an int and the loops
  // over cells can take (far-off or broken positions land in the edge cells).
  static int cell(double v) {
    constexpr double kMost = 1 << 24;
    double c = std::floor(v / kCell);
    if (!(c >= -kMost)) return -int(kMost);  // also NaN
    if (c > kMost) return int(kMost);
    return int(c);
  }
  static Box cells_of(const Instance* i, int& x0, int& y0, int& x1, int& y1);
  void file(Instance* i, const Box& b, int x0, int y0, int x1, int y1);
  void unfile(Instance* i);
  struct Cell {
    std::vector<Instance*> v;
    uint64_t marked = 0;           // the epoch of `area`
    const KindDesc* by = nullptr;  // the kind whose changes `area` covers
    Box area;                      // where they were in that epoch (all told)
    void changed(uint64_t epoch, const Box& b, const KindDesc* kind);
    void tell(const Box& b, const KindDesc* kind) const {
      for (Instance* i : v)
        if (!i->look_again_ && (!i->grid_box_.valid || meets(i->grid_box_, b)) &&
            (!kind || !i->kind_cache_ || i->kind_cache_->minds(*kind)))
          i->look_again_ = true;
    }
  };
  std::unordered_map<int64_t, Cell> cells_;
  uint64_t epochs_ = 1, epoch_ = 1;  // 0: no marking is kept
  std::unordered_map<int64_t, std::vector<Instance*>> watch_;
  void ring(int64_t k) {
    if (watch_.empty()) return;
    auto it = watch_.find(k);
    if (it == watch_.end()) return;
    for (Instance* i : it->second)
      if (!i->rung_) {
        i->rung_ = true;
        rung.push_back(i);
      }
  }
};

template <class F>
void SpatialGrid::watchers(double l, double t, double r, double b, F&& fn) const {
  if (watch_.empty()) return;
  int x0 = cell(l), y0 = cell(t), x1 = cell(r), y1 = cell(b);
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) {
      auto it = watch_.find(key(cx, cy));
      if (it != watch_.end())
        for (Instance* i : it->second) fn(i);
    }
}

template <class F>
void SpatialGrid::query(double l, double t, double r, double b, F&& fn) const {
  int x0 = cell(l), y0 = cell(t);
  int x1 = cell(r), y1 = cell(b);
  bool multi = x1 > x0 || y1 > y0;
  auto visit = [&](int cx, int cy, const std::vector<Instance*>& v) {
    for (Instance* i : v) {
      if (multi && (i->grid_x1_ > i->grid_x0_ || i->grid_y1_ > i->grid_y0_)) {
        // Spans cells: report it from the first cell of the area it meets.
        int fx = std::max(x0, i->grid_x0_), fy = std::max(y0, i->grid_y0_);
        if (fx != cx || fy != cy) continue;
      }
      fn(i);
    }
  };
  double area = (double(x1) - x0 + 1) * (double(y1) - y0 + 1);
  if (area > double(cells_.size())) {
    // A wide area: walk the filed cells rather than every cell of the area.
    for (const auto& [k, c] : cells_) {
      int cx = int(k >> 32), cy = int(int32_t(uint32_t(uint64_t(k) & 0xFFFFFFFFu)));
      if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1) visit(cx, cy, c.v);
    }
    return;
  }
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) {
      auto it = cells_.find(key(cx, cy));
      if (it != cells_.end()) visit(cx, cy, it->second.v);
    }
}

}  // namespace pk
