#include "engine/grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pk {

Box SpatialGrid::cells_of(const Instance* i, int& x0, int& y0, int& x1, int& y1) {
  Box b = i->box();
  if (!b.valid) {
    x0 = x1 = cell(double(i->x));
    y0 = y1 = cell(double(i->y));
    return b;
  }
  x0 = cell(b.l);
  y0 = cell(b.t);
  x1 = cell(b.r);  // r is exclusive; a touching edge costs one more cell
  y1 = cell(b.b);
  return b;
}

void SpatialGrid::Cell::changed(uint64_t epoch, const Box& b, const KindDesc* kind) {
  if (!b.valid) return;  // touches nothing, before or after
  Box c = b;
  if (!(std::isfinite(c.l) && std::isfinite(c.t) && std::isfinite(c.r) && std::isfinite(c.b))) {
    constexpr double kAll = std::numeric_limits<double>::infinity();
    c = Box{-kAll, -kAll, kAll, kAll, true};  // a broken box may touch anything
  }
  if (epoch == 0) {
    tell(c, kind);
    return;
  }
  if (marked == epoch && by == kind) {
    if (c.l >= area.l && c.t >= area.t && c.r <= area.r && c.b <= area.b) return;
    c = Box{std::min(c.l, area.l), std::min(c.t, area.t), std::max(c.r, area.r),
            std::max(c.b, area.b), true};
  }
  marked = epoch;
  by = kind;
  area = c;
  tell(c, kind);
}

void SpatialGrid::file(Instance* i, const Box& b, int x0, int y0, int x1, int y1) {
  i->grid_box_ = b;
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) {
      Cell& c = cells_[key(cx, cy)];
      c.v.push_back(i);
      c.changed(epoch_, b, i->kind_cache_);
      ring(key(cx, cy));
    }
  i->look_again_ = true;  // also where its cells were marked before it came
  i->grid_x0_ = x0, i->grid_y0_ = y0, i->grid_x1_ = x1, i->grid_y1_ = y1;
  i->in_grid_ = true;
}

void SpatialGrid::unfile(Instance* i) {
  if (!i->in_grid_) return;
  for (int cy = i->grid_y0_; cy <= i->grid_y1_; ++cy)
    for (int cx = i->grid_x0_; cx <= i->grid_x1_; ++cx) {
      ring(key(cx, cy));
      auto it = cells_.find(key(cx, cy));
      if (it == cells_.end()) continue;
      it->second.changed(epoch_, i->grid_box_, i->kind_cache_);
      auto& v = it->second.v;
      auto p = std::find(v.begin(), v.end(), i);
      if (p != v.end()) {
        *p = v.back();
        v.pop_back();
      }
      if (v.empty()) cells_.erase(it);
    }
  i->in_grid_ = false;
}

void SpatialGrid::stamp(Instance* i) {
  if (!i->in_grid_) return;
  i->look_again_ = true;
  for (int cy = i->grid_y0_; cy <= i->grid_y1_; ++cy)
    for (int cx = i->grid_x0_; cx <= i->grid_x1_; ++cx) {
      auto it = cells_.find(key(cx, cy));
      if (it != cells_.end()) it->second.changed(epoch_, i->grid_box_, i->kind_cache_);
      ring(key(cx, cy));
    }
}

void SpatialGrid::ring_cells(const Instance* i) {
  if (!i->in_grid_ || watch_.empty()) return;
  for (int cy = i->grid_y0_; cy <= i->grid_y1_; ++cy)
    for (int cx = i->grid_x0_; cx <= i->grid_x1_; ++cx) ring(key(cx, cy));
}

void SpatialGrid::watch(Instance* i, double l, double t, double r, double b) {
  i->watch_x0_ = cell(l), i->watch_y0_ = cell(t), i->watch_x1_ = cell(r), i->watch_y1_ = cell(b);
  for (int cy = i->watch_y0_; cy <= i->watch_y1_; ++cy)
    for (int cx = i->watch_x0_; cx <= i->watch_x1_; ++cx) watch_[key(cx, cy)].push_back(i);
}

void SpatialGrid::unwatch(Instance* i) {
  for (int cy = i->watch_y0_; cy <= i->watch_y1_; ++cy)
    for (int cx = i->watch_x0_; cx <= i->watch_x1_; ++cx) {
      auto it = watch_.find(key(cx, cy));
      if (it == watch_.end()) continue;
      auto& v = it->second;
      auto p = std::find(v.begin(), v.end(), i);
      if (p != v.end()) {
        *p = v.back();
        v.pop_back();
      }
      if (v.empty()) watch_.erase(it);
    }
  i->watch_x1_ = i->watch_x0_ - 1;
}

void SpatialGrid::insert(Instance* i) {
  int x0, y0, x1, y1;
  Box b = cells_of(i, x0, y0, x1, y1);
  file(i, b, x0, y0, x1, y1);
}

void SpatialGrid::remove(Instance* i) { unfile(i); }

void SpatialGrid::update(Instance* i) {
  int x0, y0, x1, y1;
  Box b = cells_of(i, x0, y0, x1, y1);
  if (i->in_grid_ && x0 == i->grid_x0_ && y0 == i->grid_y0_ && x1 == i->grid_x1_ &&
      y1 == i->grid_y1_) {
    // The same cells: what met it where it was, and what meets it now.
    stamp(i);
    i->grid_box_ = b;
    stamp(i);
    return;
  }
  unfile(i);
  file(i, b, x0, y0, x1, y1);
}

}  // namespace pk
