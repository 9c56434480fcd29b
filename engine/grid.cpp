/*
 * Files instances and watchers under the grid cells their boxes overlap, so that a change in one
 * place reaches only what shares a cell with it. Cells lie in a dense window that grows on demand;
 * those too far out for its size limit stay in a separate keyed store. Filing, moving or removing
 * an instance sets look_again_ on neighbours whose boxes meet its box and whose kind minds its
 * kind, and rings the cells for watchers. Removal walks the cell range stored on the instance, so
 * that range must match where it was filed.
 */
#include "engine/grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pk {

// Both ends of the range are inclusive. Without a valid box the instance takes the single cell of
// its position, so that it can still be found and removed.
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

// A null kind on either side skips the kind test, and an instance filed without a valid box is
// told whatever b is: doubt costs one look too many, not a missed one.
void SpatialGrid::Cell::tell(const Box& b, const KindDesc* kind) const {
  // Most cells hold many of one kind: its answer is asked once a run.
  const KindDesc* asked = nullptr;
  bool minds = true;
  for (const Filed& e : v) {
    if (kind && e.kind) {
      if (e.kind != asked) {
        asked = e.kind;
        minds = e.kind->minds(*kind);
      }
      if (!minds) continue;
    }
    Instance* i = e.i;
    if (!i->look_again_ && (!i->grid_box_.valid || meets(i->grid_box_, b))) i->look_again_ = true;
  }
}

void SpatialGrid::Cell::changed(uint64_t epoch, const Box& b, const KindDesc* kind) {
  if (!b.valid) return;  // touches nothing, before or after
  Box c = b;
  if (!(std::isfinite(c.l) && std::isfinite(c.t) && std::isfinite(c.r) && std::isfinite(c.b))) {
    constexpr double kAll = std::numeric_limits<double>::infinity();
    c = Box{-kAll, -kAll, kAll, kAll, true};  // a broken box may touch anything
  }
  // Epoch 0 leaves no mark, as 0 is also the value of an unmarked cell, so nothing is skipped
  // later on its account.
  if (epoch == 0) {
    tell(c, kind);
    return;
  }
  // Within one epoch and kind, a box inside the area already told needs no second pass. Otherwise
  // the area grows to hold both: 0..10 marked, then 20..30, gives 0..30, and something at 15 is
  // told needlessly. Another kind replaces the mark.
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

// The new window must contain the old one, since cells move to their new index without a range
// check. When the left edge goes from 0 to -16, old column 0 becomes column 16.
void SpatialGrid::relayout(int nx0, int ny0, int nw, int nh) {
  std::vector<Cell> nd(size_t(nw) * size_t(nh));
  for (int y = 0; y < wh_; ++y)
    for (int x = 0; x < ww_; ++x)
      nd[size_t(y + wy0_ - ny0) * size_t(nw) + size_t(x + wx0_ - nx0)] =
          std::move(dense_[size_t(y) * size_t(ww_) + size_t(x)]);
  dense_.swap(nd);
  wx0_ = nx0, wy0_ = ny0, ww_ = nw, wh_ = nh;
  // Far cells that the window now covers move into it, so that a cell lives in one place only.
  for (auto it = far_.begin(); it != far_.end();) {
    int cx = key_x(it->first), cy = key_y(it->first);
    if (in_window(cx, cy)) {
      dense_[size_t(cy - wy0_) * size_t(ww_) + size_t(cx - wx0_)] = std::move(it->second);
      it = far_.erase(it);
    } else {
      ++it;
    }
  }
}

void SpatialGrid::cover(int x0, int y0, int x1, int y1) {
  if (in_window(x0, y0) && in_window(x1, y1)) return;
  const bool none = dense_.empty();
  // The window may hold a few times the cells in use, and never more than the cap.
  const double coming = (double(x1) - x0 + 1) * (double(y1) - y0 + 1);
  // With 100 filings, no watchers and a range of 2 by 3 cells coming, the middle term is 8 * 106 =
  // 848 cells.
  const double limit = std::min(
      double(kMostWindow),
      std::max(double(kFewWindow), 8.0 * (double(filings_) + double(watching_) + coming)));
  int64_t ux0 = x0, uy0 = y0, ux1 = x1, uy1 = y1;  // the union with the window
  if (!none) {
    ux0 = std::min<int64_t>(ux0, wx0_), uy0 = std::min<int64_t>(uy0, wy0_);
    ux1 = std::max<int64_t>(ux1, int64_t(wx0_) + ww_ - 1);
    uy1 = std::max<int64_t>(uy1, int64_t(wy0_) + wh_ - 1);
  }
  auto area = [](int64_t a0, int64_t b0, int64_t a1, int64_t b1) {
    return (double(a1) - double(a0) + 1) * (double(b1) - double(b0) + 1);
  };
  if (area(ux0, uy0, ux1, uy1) > limit) return;  // kept far
  // Room to grow into on the sides that grew (a quarter of the window, or a few
  // cells), as far as the limits allow: growing costs a move of every cell.
  const int64_t gx = std::max<int64_t>(16, none ? 0 : ww_ / 4);
  const int64_t gy = std::max<int64_t>(4, none ? 0 : wh_ / 4);
  int64_t sx0 = ux0, sy0 = uy0, sx1 = ux1, sy1 = uy1;
  // A window 100 cells wide that is outgrown on the right gains 25 spare columns there and none on
  // the left.
  if (none || x0 < wx0_) sx0 -= gx;
  if (none || x1 >= int64_t(wx0_) + ww_) sx1 += gx;
  if (none || y0 < wy0_) sy0 -= gy;
  if (none || y1 >= int64_t(wy0_) + wh_) sy1 += gy;
  sx0 = std::max<int64_t>(sx0, -kMostCell), sy0 = std::max<int64_t>(sy0, -kMostCell);
  sx1 = std::min<int64_t>(sx1, kMostCell), sy1 = std::min<int64_t>(sy1, kMostCell);
  // If the spare room breaks the limit, the bare union is used, which has already passed it.
  if (area(sx0, sy0, sx1, sy1) <= limit) ux0 = sx0, uy0 = sy0, ux1 = sx1, uy1 = sy1;
  relayout(int(ux0), int(uy0), int(ux1 - ux0 + 1), int(uy1 - uy0 + 1));
}

// The instance must not be filed already: its stored range is overwritten, and unfile could no
// longer reach the old cells. The window is grown before the loop because growing moves cells and
// would leave a reference to one dangling.
void SpatialGrid::file(Instance* i, const Box& b, int x0, int y0, int x1, int y1) {
  i->grid_box_ = b;
  cover(x0, y0, x1, y1);
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) {
      Cell& c = make(cx, cy);
      if (c.v.empty()) ++filled_;
      c.v.push_back(Filed{i, i->kind_cache_, x0, y0});
      ++filings_;
      c.changed(epoch_, b, i->kind_cache_);
      ring(c, b);
    }
  i->look_again_ = true;  // also where its cells were marked before it came
  i->grid_x0_ = x0, i->grid_y0_ = y0, i->grid_x1_ = x1, i->grid_y1_ = y1;
  i->in_grid_ = true;
}

void SpatialGrid::unfile(Instance* i) {
  if (!i->in_grid_) return;
  for (int cy = i->grid_y0_; cy <= i->grid_y1_; ++cy)
    for (int cx = i->grid_x0_; cx <= i->grid_x1_; ++cx) {
      Cell* c = find(cx, cy);
      if (!c) continue;
      ring(*c, i->grid_box_);
      if (c->v.empty()) continue;
      c->changed(epoch_, i->grid_box_, i->kind_cache_);
      auto& v = c->v;
      // Order within a cell is not kept: the last entry fills the gap.
      auto p = std::find_if(v.begin(), v.end(), [i](const Filed& e) { return e.i == i; });
      if (p != v.end()) {
        *p = v.back();
        v.pop_back();
        --filings_;
      }
      if (v.empty()) {
        // As a cell new made: no marks kept, and no room (a level's worth of
        // cells emptied at once gives its memory back).
        --filled_;
        std::vector<Filed>().swap(v);
        c->marked = 0;
        c->by = nullptr;
        c->area = Box{};
        // The cell may be gone after this call, so c is not used again.
        drop_if_empty(cx, cy, *c);
      }
    }
  i->in_grid_ = false;
}

void SpatialGrid::stamp(Instance* i) {
  if (!i->in_grid_) return;
  i->look_again_ = true;
  for (int cy = i->grid_y0_; cy <= i->grid_y1_; ++cy)
    for (int cx = i->grid_x0_; cx <= i->grid_x1_; ++cx) {
      Cell* c = find(cx, cy);
      if (!c) continue;
      if (!c->v.empty()) c->changed(epoch_, i->grid_box_, i->kind_cache_);
      ring(*c, i->grid_box_);
    }
}

// Rings the cells without setting look_again_ on the instances in them.
void SpatialGrid::ring_cells(const Instance* i) {
  if (!i->in_grid_ || watching_ == 0) return;
  for (int cy = i->grid_y0_; cy <= i->grid_y1_; ++cy)
    for (int cx = i->grid_x0_; cx <= i->grid_x1_; ++cx)
      if (const Cell* c = find(cx, cy)) ring(*c, i->grid_box_);
}

// An earlier watch has to be ended with unwatch first, as its stored range is overwritten here.
void SpatialGrid::watch(Instance* i, double l, double t, double r, double b) {
  i->watch_box_ = Box{l, t, r, b, true};
  i->watch_x0_ = cell(l), i->watch_y0_ = cell(t), i->watch_x1_ = cell(r), i->watch_y1_ = cell(b);
  cover(i->watch_x0_, i->watch_y0_, i->watch_x1_, i->watch_y1_);
  for (int cy = i->watch_y0_; cy <= i->watch_y1_; ++cy)
    for (int cx = i->watch_x0_; cx <= i->watch_x1_; ++cx) {
      make(cx, cy).watch.push_back(i);
      ++watching_;
    }
}

void SpatialGrid::unwatch(Instance* i) {
  for (int cy = i->watch_y0_; cy <= i->watch_y1_; ++cy)
    for (int cx = i->watch_x0_; cx <= i->watch_x1_; ++cx) {
      Cell* c = find(cx, cy);
      if (!c) continue;
      auto& v = c->watch;
      auto p = std::find(v.begin(), v.end(), i);
      if (p != v.end()) {
        *p = v.back();
        v.pop_back();
        --watching_;
      }
      if (v.empty()) drop_if_empty(cx, cy, *c);
    }
  // Leaves an empty range, such as 5 to 4, so that a second unwatch walks no cells.
  i->watch_x1_ = i->watch_x0_ - 1;
}

void SpatialGrid::insert(Instance* i) {
  int x0, y0, x1, y1;
  Box b = cells_of(i, x0, y0, x1, y1);
  file(i, b, x0, y0, x1, y1);
}

void SpatialGrid::remove(Instance* i) { unfile(i); }

// Also files an instance that is not in the grid yet, since unfile then does nothing.
void SpatialGrid::update(Instance* i) {
  int x0, y0, x1, y1;
  Box b = cells_of(i, x0, y0, x1, y1);
  if (i->in_grid_ && x0 == i->grid_x0_ && y0 == i->grid_y0_ && x1 == i->grid_x1_ &&
      y1 == i->grid_y1_) {
    // The same cells: what met it where it was, and what meets it now.
    stamp(i);
    // The box changes between the two stamps: moving from 0..10 to 4..14, the first reaches a
    // neighbour at 1..3, the second one at 12..13.
    i->grid_box_ = b;
    stamp(i);
    return;
  }
  unfile(i);
  file(i, b, x0, y0, x1, y1);
}

}  // namespace pk
