// Uniform spatial grid over every instance (active or not), so that queries and
// region activation cost what lies near them, not the size of the level.
//
// Cells live in a dense window (row by row, so neighbouring cells are
// neighbours in memory and finding one is an index) that grows to cover what
// is filed and watched, as long as it stays within a few times the cells in
// use and under a fixed cap; cells outside it (far-off or broken positions)
// are kept in a hash map instead. Every walk over cells goes row by row, top
// to bottom and left to right, wherever the cells are kept.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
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
  size_t cell_count() const { return filled_; }  // cells with something filed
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

  // Resting instances watch the cells around them: a change in one of those
  // cells whose box meets the area they watch lists them in `rung` for the
  // world to wake.
  void watch(Instance* i, double l, double t, double r, double b);
  void unwatch(Instance* i);
  // Calls fn(inst) for every watcher of a cell that meets the area (an
  // instance watching several such cells comes once per cell).
  template <class F>
  void watchers(double l, double t, double r, double b, F&& fn) const;
  bool watched() const { return watching_ > 0; }
  std::vector<Instance*> rung;

  // The dense window, in cells (for tests: how much it holds).
  size_t window_cells() const { return dense_.size(); }
  size_t far_cells() const { return far_.size(); }
  // The most cells the window may hold, and the least it may always take.
  static constexpr size_t kMostWindow = size_t(1) << 21;
  static constexpr size_t kFewWindow = size_t(1) << 14;

 private:
  static int64_t key(int cx, int cy) { return (int64_t(cx) << 32) ^ int64_t(uint32_t(cy)); }
  static int key_x(int64_t k) { return int(k >> 32); }
  static int key_y(int64_t k) { return int(int32_t(uint32_t(uint64_t(k) & 0xFFFFFFFFu))); }
  // Cell of a scene coordinate, held to a range that an int and the loops
  // over cells can take (far-off or broken positions land in the edge cells).
  static constexpr int kMostCell = 1 << 24;
  static int cell(double v) {
    constexpr double kMost = kMostCell;
    double c = std::floor(v / kCell);
    if (!(c >= -kMost)) return -int(kMost);  // also NaN
    if (c > kMost) return int(kMost);
    return int(c);
  }
  static Box cells_of(const Instance* i, int& x0, int& y0, int& x1, int& y1);
  void file(Instance* i, const Box& b, int x0, int y0, int x1, int y1);
  void unfile(Instance* i);

  // A cell's record of one filed instance: its kind (so a change of a kind
  // it does not mind passes it by without reading it) and its first cell
  // (so a walk that reports it once need not read it either).
  struct Filed {
    Instance* i;
    const KindDesc* kind;
    int x0, y0;
  };
  struct Cell {
    std::vector<Filed> v;          // filed here, in the order they came
    std::vector<Instance*> watch;  // resting instances watching this cell
    uint64_t marked = 0;           // the epoch of `area`
    const KindDesc* by = nullptr;  // the kind whose changes `area` covers
    Box area;                      // where they were in that epoch (all told)
    void changed(uint64_t epoch, const Box& b, const KindDesc* kind);
    void tell(const Box& b, const KindDesc* kind) const;
    bool empty() const { return v.empty() && watch.empty(); }
  };

  // The window: cells [wx0_, wx0_ + ww_) x [wy0_, wy0_ + wh_), row by row.
  int wx0_ = 0, wy0_ = 0, ww_ = 0, wh_ = 0;
  std::vector<Cell> dense_;
  std::unordered_map<int64_t, Cell> far_;  // cells outside the window
  size_t filled_ = 0;    // cells with something filed
  size_t filings_ = 0;   // instances filed, once per cell
  size_t watching_ = 0;  // watchers, once per cell
  uint64_t epochs_ = 1, epoch_ = 1;  // 0: no marking is kept

  bool in_window(int cx, int cy) const {
    return unsigned(cx - wx0_) < unsigned(ww_) && unsigned(cy - wy0_) < unsigned(wh_);
  }
  const Cell* find(int cx, int cy) const {
    if (in_window(cx, cy)) return &dense_[size_t(cy - wy0_) * size_t(ww_) + size_t(cx - wx0_)];
    if (far_.empty()) return nullptr;
    auto it = far_.find(key(cx, cy));
    return it == far_.end() ? nullptr : &it->second;
  }
  Cell* find(int cx, int cy) {
    return const_cast<Cell*>(static_cast<const SpatialGrid*>(this)->find(cx, cy));
  }
  // The cell, made where it is missing. Call cover() first for the whole
  // area about to be made: making never moves other cells.
  Cell& make(int cx, int cy) {
    if (in_window(cx, cy)) return dense_[size_t(cy - wy0_) * size_t(ww_) + size_t(cx - wx0_)];
    return far_[key(cx, cy)];
  }
  // A far cell left with nothing goes.
  void drop_if_empty(int cx, int cy, const Cell& c) {
    if (c.empty() && !in_window(cx, cy)) far_.erase(key(cx, cy));
  }
  // Grows the window to take in the cells x0..x1 x y0..y1 where the limits
  // allow (moving far cells in); what stays outside is kept far.
  void cover(int x0, int y0, int x1, int y1);
  void relayout(int nx0, int ny0, int nw, int nh);
  // A watcher hears a change whose box meets the area it watches; one of no
  // box (or a broken one) is heard by every watcher of the cell.
  void ring(const Cell& c, const Box& changed) {
    if (watching_ == 0) return;
    const bool placed = changed.valid && std::isfinite(changed.l) && std::isfinite(changed.t) &&
                        std::isfinite(changed.r) && std::isfinite(changed.b);
    for (Instance* i : c.watch)
      if (!i->rung_ && (!placed || !i->watch_box_.valid || reaches(i->watch_box_, changed))) {
        i->rung_ = true;
        rung.push_back(i);
      }
  }
  // Whether a change's box meets a watched area, edges included.
  static bool reaches(const Box& w, const Box& b) {
    return b.l <= w.r && w.l <= b.r && b.t <= w.b && w.t <= b.b;
  }
  // Calls fn(cx, cy, cell) for every kept cell in x0..x1 x y0..y1, row by
  // row, left to right.
  template <class F>
  void each_cell(int x0, int y0, int x1, int y1, F&& fn) const;
};

template <class F>
void SpatialGrid::each_cell(int x0, int y0, int x1, int y1, F&& fn) const {
  if (x1 < x0 || y1 < y0) return;
  // The part inside the window.
  const int cx0 = std::max(x0, wx0_), cx1 = std::min(x1, wx0_ + ww_ - 1);
  const int cy0 = std::max(y0, wy0_), cy1 = std::min(y1, wy0_ + wh_ - 1);
  const bool inside = cx0 <= cx1 && cy0 <= cy1;
  auto rows = [&](auto&& before) {
    if (!inside) return;
    for (int cy = cy0; cy <= cy1; ++cy) {
      before(cy, cx0);
      const Cell* row = &dense_[size_t(cy - wy0_) * size_t(ww_)];
      for (int cx = cx0; cx <= cx1; ++cx) fn(cx, cy, row[cx - wx0_]);
    }
  };
  const double area = (double(x1) - x0 + 1) * (double(y1) - y0 + 1);
  const double in = inside ? (double(cx1) - cx0 + 1) * (double(cy1) - cy0 + 1) : 0;
  if (far_.empty() || in == area) {
    rows([](int, int) {});
    return;
  }
  // Far cells in the area, in row order, merged with the window's rows
  // (a far cell of a row lies left or right of the window's part of it).
  struct At {
    int cy, cx;
    const Cell* c;
  };
  std::vector<At> far;
  if (area - in <= double(far_.size())) {
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) {
        if (cy >= cy0 && cy <= cy1 && cx == cx0 && inside) {
          cx = cx1;  // the window's part of this row
          continue;
        }
        auto it = far_.find(key(cx, cy));
        if (it != far_.end()) far.push_back({cy, cx, &it->second});
      }
  } else {
    for (const auto& [k, c] : far_) {
      int cx = key_x(k), cy = key_y(k);
      if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1) far.push_back({cy, cx, &c});
    }
    std::sort(far.begin(), far.end(), [](const At& a, const At& b) {
      return a.cy != b.cy ? a.cy < b.cy : a.cx < b.cx;
    });
  }
  size_t at = 0;
  auto far_before = [&](int cy, int cx) {
    for (; at < far.size() && (far[at].cy < cy || (far[at].cy == cy && far[at].cx < cx)); ++at)
      fn(far[at].cx, far[at].cy, *far[at].c);
  };
  rows(far_before);
  far_before(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
}

template <class F>
void SpatialGrid::watchers(double l, double t, double r, double b, F&& fn) const {
  if (watching_ == 0) return;
  each_cell(cell(l), cell(t), cell(r), cell(b), [&](int, int, const Cell& c) {
    for (Instance* i : c.watch) fn(i);
  });
}

template <class F>
void SpatialGrid::query(double l, double t, double r, double b, F&& fn) const {
  int x0 = cell(l), y0 = cell(t);
  int x1 = cell(r), y1 = cell(b);
  each_cell(x0, y0, x1, y1, [&](int cx, int cy, const Cell& c) {
    // One spanning cells is reported from the first cell of the area it
    // meets (for one in a single cell, that is the cell).
    auto here = [&](const Filed& e) {
      return std::max(x0, e.x0) == cx && std::max(y0, e.y0) == cy;
    };
    // What is reported is read next: its reading starts for all at once.
    for (const Filed& e : c.v)
      if (here(e)) {
        __builtin_prefetch(&e.i->alive_);
        __builtin_prefetch(&e.i->kind_cache_);
      }
    for (const Filed& e : c.v)
      if (here(e)) fn(e.i);
  });
}

}  // namespace pk
