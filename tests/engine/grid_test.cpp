// The collision grid on its own: wherever its cells are kept (the dense
// window, or the far cells beside it), walks go row by row and a cell lists
// what was filed in the order it came, as one plain map of cells would; far-off
// and broken positions never make the window huge; and a change tells what
// meets the box each one was filed with last.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/grid.h"
#include "engine_fixture.h"

namespace {

auto g_tile = pktest::block("t_grid_tile", 16, 16);
auto g_long = pktest::block("t_grid_long", 150, 20);

// The grid as one ordered map of cells, keyed (row, column): the order every
// walk must keep.
struct PlainGrid {
  using Cells = std::map<std::pair<int, int>, std::vector<pk::Instance*>>;
  Cells filed, watching;
  std::map<const pk::Instance*, std::array<int, 4>> at, watched_at;

  static int cell(double v) {
    constexpr double kMost = 1 << 24;
    double c = std::floor(v / pk::SpatialGrid::kCell);
    if (!(c >= -kMost)) return -int(kMost);
    if (c > kMost) return int(kMost);
    return int(c);
  }
  static std::array<int, 4> cells_of(const pk::Instance* i) {
    pk::Box b = i->box();
    if (!b.valid) return {cell(i->x), cell(i->y), cell(i->x), cell(i->y)};
    return {cell(b.l), cell(b.t), cell(b.r), cell(b.b)};
  }
  static void put(Cells& cs, pk::Instance* i, const std::array<int, 4>& a) {
    for (int cy = a[1]; cy <= a[3]; ++cy)
      for (int cx = a[0]; cx <= a[2]; ++cx) cs[{cy, cx}].push_back(i);
  }
  static void take(Cells& cs, pk::Instance* i, const std::array<int, 4>& a) {
    for (int cy = a[1]; cy <= a[3]; ++cy)
      for (int cx = a[0]; cx <= a[2]; ++cx) {
        auto& v = cs[{cy, cx}];
        auto p = std::find(v.begin(), v.end(), i);
        *p = v.back();
        v.pop_back();
        if (v.empty()) cs.erase({cy, cx});
      }
  }
  void insert(pk::Instance* i) { put(filed, i, at[i] = cells_of(i)); }
  void remove(pk::Instance* i) {
    take(filed, i, at[i]);
    at.erase(i);
  }
  void update(pk::Instance* i) {
    if (cells_of(i) == at[i]) return;  // stays where it is in its cells
    remove(i);
    insert(i);
  }
  void watch(pk::Instance* i, double l, double t, double r, double b) {
    put(watching, i, watched_at[i] = {cell(l), cell(t), cell(r), cell(b)});
  }
  void unwatch(pk::Instance* i) {
    take(watching, i, watched_at[i]);
    watched_at.erase(i);
  }
  std::vector<pk::Instance*> query(double l, double t, double r, double b) const {
    int x0 = cell(l), y0 = cell(t), x1 = cell(r), y1 = cell(b);
    std::vector<pk::Instance*> out;
    for (const auto& [k, v] : filed) {
      auto [cy, cx] = k;
      if (cx < x0 || cx > x1 || cy < y0 || cy > y1) continue;
      for (pk::Instance* i : v) {
        const auto& a = at.at(i);
        if (std::max(x0, a[0]) == cx && std::max(y0, a[1]) == cy) out.push_back(i);
      }
    }
    return out;
  }
  std::vector<pk::Instance*> watchers(double l, double t, double r, double b) const {
    int x0 = cell(l), y0 = cell(t), x1 = cell(r), y1 = cell(b);
    std::vector<pk::Instance*> out;
    for (const auto& [k, v] : watching)
      if (k.second >= x0 && k.second <= x1 && k.first >= y0 && k.first <= y1)
        out.insert(out.end(), v.begin(), v.end());
    return out;
  }
};

std::unique_ptr<pk::Instance> thing(double x, double y, const pk::Sprite* s) {
  auto i = std::make_unique<pk::Instance>();
  i->x = x;
  i->y = y;
  i->sprite_index = s;
  return i;
}

std::vector<pk::Instance*> asked(const pk::SpatialGrid& g, double l, double t, double r,
                                 double b) {
  std::vector<pk::Instance*> out;
  g.query(l, t, r, b, [&](pk::Instance* i) { out.push_back(i); });
  return out;
}

std::vector<pk::Instance*> asked_watchers(const pk::SpatialGrid& g, double l, double t,
                                          double r, double b) {
  std::vector<pk::Instance*> out;
  g.watchers(l, t, r, b, [&](pk::Instance* i) { out.push_back(i); });
  return out;
}

// Filing, moving, taking out and watching at random over a long level, with
// some far off or broken: every query and watcher walk gives what the plain
// map gives, in the same order.
TEST(GridCells, EveryWalkKeepsThePlainMapsOrder) {
  std::mt19937 rng(7);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
  auto position = [&](double& x, double& y) {
    switch (pick(20)) {
      case 0: x = uni(-1e12, 1e12), y = uni(-1e9, 1e9); break;  // far off
      case 1: x = std::nan(""), y = uni(0, 600); break;          // broken
      case 2: x = uni(0, 48000), y = std::numeric_limits<double>::infinity(); break;
      case 3: x = uni(-3000, -200), y = uni(-900, 0); break;      // just outside
      default: x = uni(0, 48000), y = uni(0, 600);
    }
  };
  const pk::Sprite* sprites[] = {g_tile.get(), g_long.get(), nullptr};
  pk::SpatialGrid g;
  PlainGrid m;
  std::vector<std::unique_ptr<pk::Instance>> all;
  std::vector<pk::Instance*> in, watching;
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    size_t what = pick(10);
    if (what < 4 || in.empty()) {
      double x, y;
      position(x, y);
      all.push_back(thing(x, y, sprites[pick(3)]));
      pk::Instance* i = all.back().get();
      g.insert(i);
      m.insert(i);
      in.push_back(i);
    } else if (what < 7) {
      pk::Instance* i = in[pick(in.size())];
      if (pick(3) == 0) {
        double x, y;
        position(x, y);
        i->x = x, i->y = y;
      } else {
        i->x = i->x + uni(-20, 20), i->y = i->y + uni(-20, 20);  // mostly the same cells
      }
      g.update(i);
      m.update(i);
    } else if (what == 7) {
      size_t k = pick(in.size());
      g.remove(in[k]);
      m.remove(in[k]);
      in.erase(in.begin() + long(k));
    } else if (what == 8 || watching.empty()) {
      pk::Instance* i = in[pick(in.size())];
      if (std::find(watching.begin(), watching.end(), i) == watching.end()) {
        double x = std::isfinite(double(i->x)) ? double(i->x) : 0.0;
        double y = std::isfinite(double(i->y)) ? double(i->y) : 0.0;
        g.watch(i, x - 32, y - 32, x + 48, y + 48);
        m.watch(i, x - 32, y - 32, x + 48, y + 48);
        watching.push_back(i);
      }
    } else {
      size_t k = pick(watching.size());
      g.unwatch(watching[k]);
      m.unwatch(watching[k]);
      watching.erase(watching.begin() + long(k));
    }
    for (int q = 0; q < 3; ++q) {
      double l, t;
      position(l, t);
      if (!std::isfinite(l)) l = 0;
      if (!std::isfinite(t)) t = 0;
      double w = pick(4) == 0 ? uni(0, 60000) : uni(0, 400), h = uni(0, 500);
      if (pick(50) == 0) l = -1e15, t = -1e15, w = 2e15, h = 2e15;  // everything
      ASSERT_EQ(asked(g, l, t, l + w, t + h), m.query(l, t, l + w, t + h)) << "round " << round;
      ASSERT_EQ(asked_watchers(g, l, t, l + w, t + h), m.watchers(l, t, l + w, t + h))
          << "round " << round;
      ++compared;
    }
    ASSERT_EQ(g.cell_count(), m.filed.size());
    ASSERT_EQ(g.watched(), !watching.empty());
  }
  EXPECT_EQ(compared, 3 * 3000);
  EXPECT_GT(g.far_cells(), 0u);  // the far-off ones stayed out of the window
  EXPECT_LE(g.window_cells(), pk::SpatialGrid::kMostWindow);
  for (pk::Instance* i : watching) g.unwatch(i);
  for (pk::Instance* i : in) g.remove(i);
  EXPECT_EQ(g.cell_count(), 0u);
  EXPECT_EQ(g.far_cells(), 0u);  // far cells left with nothing go
  EXPECT_FALSE(g.watched());
}

// A long level is all in the window; far-off or broken positions among a few
// near ones leave it small.
TEST(GridCells, TheWindowFollowsWhatIsFiledNotWhereItLies) {
  {
    pk::SpatialGrid g;
    std::vector<std::unique_ptr<pk::Instance>> tiles;
    for (double x = 0; x < 48000; x += 16)
      for (double y = 400; y < 600; y += 16) {
        tiles.push_back(thing(x, y, g_tile.get()));
        g.insert(tiles.back().get());
      }
    EXPECT_EQ(g.far_cells(), 0u);
    size_t used = g.cell_count();  // 751 columns (the last touched by an edge) x 4 rows
    EXPECT_EQ(used, 751u * 4u);
    EXPECT_LE(g.window_cells(), 4 * used);
    EXPECT_FALSE(asked(g, 47990, 590, 47990, 590).empty());
  }
  {
    pk::SpatialGrid g;
    std::vector<std::unique_ptr<pk::Instance>> v;
    v.push_back(thing(100, 100, g_tile.get()));
    v.push_back(thing(3.0e12, -7.0e11, g_tile.get()));
    v.push_back(thing(-1e300, 5, g_tile.get()));
    v.push_back(thing(std::nan(""), std::nan(""), g_tile.get()));
    v.push_back(thing(5e7, 0, nullptr));
    v.push_back(thing(0, -std::numeric_limits<double>::infinity(), g_tile.get()));
    for (auto& i : v) g.insert(i.get());
    v[0]->x = 2.0e9;  // moved far away, and watched where it lies
    g.update(v[0].get());
    g.watch(v[0].get(), 2.0e9 - 32, 68, 2.0e9 + 48, 148);
    EXPECT_LE(g.window_cells(), pk::SpatialGrid::kFewWindow);
    EXPECT_GE(g.far_cells(), 4u);
    EXPECT_EQ(asked(g, -1e15, -1e15, 1e15, 1e15).size(), v.size());
    EXPECT_EQ(asked(g, 3.0e12, -7.0e11, 3.0e12, -7.0e11),
              (std::vector<pk::Instance*>{v[1].get()}));
    EXPECT_EQ(asked_watchers(g, 2.0e9, 100, 2.0e9, 100),
              (std::vector<pk::Instance*>{v[0].get()}));
  }
}

// What a change tells is decided by the box each was filed with last: one
// moved inside its cells away from the changed box is not told, one moved
// onto it is, and one without a box is told by every change in its cells.
TEST(GridCells, AChangeTellsWhatMeetsTheBoxesAsFiledNow) {
  pk::SpatialGrid g;
  auto a = thing(4, 4, g_tile.get());       // cell (0, 0)
  auto b = thing(10, 10, g_tile.get());     // meets a
  auto c = thing(40, 40, g_tile.get());     // same cell, apart
  auto none = thing(30, 8, nullptr);        // no box, same cell
  auto grow = thing(30000, 9000, g_tile.get());
  for (auto* i : {a.get(), b.get(), c.get(), none.get()}) g.insert(i);
  g.looking(true);  // every change tells at once, no marks kept
  auto told = [&](pk::Instance* changed) {
    for (auto* i : {a.get(), b.get(), c.get(), none.get()}) i->look_again_ = false;
    g.stamp(changed);
    std::vector<pk::Instance*> out;
    for (auto* i : {a.get(), b.get(), c.get(), none.get()})
      if (i != changed && i->look_again_) out.push_back(i);
    return out;
  };
  using V = std::vector<pk::Instance*>;
  EXPECT_EQ(told(b.get()), (V{a.get(), none.get()}));
  // a moves inside its cell, away from b; c moves onto b.
  a->x = 30, a->y = 30;
  g.update(a.get());
  c->x = 14, c->y = 14;
  g.update(c.get());
  EXPECT_EQ(told(b.get()), (V{c.get(), none.get()}));
  // The window grows (its cells move in memory): the boxes move with them.
  g.insert(grow.get());
  EXPECT_EQ(told(b.get()), (V{c.get(), none.get()}));
  EXPECT_EQ(told(a.get()), (V{none.get()}));  // c ends where a begins
}

}  // namespace
