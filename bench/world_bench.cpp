// Frame cost of a large level: 20,000 static tiles and 500 movers that query
// collisions every frame, and the query cost with 10,000 far-away instances
// added (it must not change: queries only look near themselves).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx.h"
#include "engine/input.h"
#include "engine/window.h"
#include "engine/world.h"

namespace {

using namespace pk;

class bench_tile : public Instance {
  PK_KIND(bench_tile, Instance)
};
PK_DEFINE_KIND(bench_tile)

class bench_mover : public Instance {
  PK_KIND(bench_mover, Instance)

 public:
  int hits = 0;
  void on_step() override {
    // Walk, turning at walls, and probe the floor as a walker would.
    if (world->place_meeting(*this, x + hspeed, y, bench_tile::desc())) hspeed = -hspeed;
    if (world->place_meeting(*this, x, y + 1, bench_tile::desc())) ++hits;
    if (world->at_point(x, y + 20, bench_tile::desc())) ++hits;
  }
};
PK_DEFINE_KIND(bench_mover)

struct BenchWorld {
  NullGfx gfx;
  Mixer mixer{std::make_unique<SilentDevice>()};
  Input input;
  Window window;
  Assets assets;
  std::unique_ptr<World> world;
  const Sprite* cell = nullptr;

  explicit BenchWorld(int far_away, bool far_active) {
    Sprite s;
    s.name = "bench_cell";
    s.w = s.h = 16;
    s.frames.emplace_back(16, 16, 0xFF808080);
    s.build_masks();
    cell = assets.add_sprite(s);
    world = std::make_unique<World>(gfx, mixer, input, window, assets);
    SceneDef sc;
    sc.name = "bench";
    sc.width = 200 * 16;
    sc.height = 100 * 16;
    world->add_scene(sc);
    world->start("bench");
    // 20,000 tiles: 200 columns of floors every 10 rows, plus walls.
    int n = 0;
    for (int row = 0; row < 100 && n < 20000; ++row)
      for (int col = 0; col < 200 && n < 20000; ++col) {
        if (row % 10 != 9 && col % 25 != 0) continue;
        auto* t = world->create<bench_tile>(col * 16, row * 16);
        t->sprite_index = cell;
        ++n;
      }
    for (int row = 0; n < 20000; ++row)
      for (int col = 0; col < 200 && n < 20000; ++col, ++n)
        world->create<bench_tile>(col * 16, 1600 + row * 16)->sprite_index = cell;
    for (int k = 0; k < 500; ++k) {
      auto* m = world->create<bench_mover>(20 + (k * 37) % 3000, 16 + (k % 10) * 160);
      m->sprite_index = cell;
      m->hspeed = (k & 1) ? 1.5 : -1.5;
    }
    for (int k = 0; k < far_away; ++k) {
      auto* t = world->create<bench_tile>(1e6 + (k % 100) * 16, 1e6 + (k / 100) * 16);
      t->sprite_index = cell;
      if (!far_active) world->set_active(t, false);
    }
  }
};

void BM_Frame(benchmark::State& st) {
  BenchWorld b(int(st.range(0)), false);
  for (auto _ : st) b.world->step();
}
// Worst case: every tile and mover active (the time column is per frame).
BENCHMARK(BM_Frame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// As a level runs: every frame only the camera region is active.
class bench_camera : public Instance {
  PK_KIND(bench_camera, Instance)

 public:
  void on_end_step() override {
    world->camera.x = world->camera.x > 2800 ? 0 : world->camera.x + 2;
    world->deactivate_all(this);
    world->activate_region(world->camera.x - 32, world->camera.y - 32, 484, 416);
  }
};
PK_DEFINE_KIND(bench_camera)

void BM_FrameNearCamera(benchmark::State& st) {
  BenchWorld b(int(st.range(0)), false);
  b.world->create<bench_camera>(0, 0);
  for (auto _ : st) b.world->step();
}
BENCHMARK(BM_FrameNearCamera)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Only the movers' queries, with far-away instances that stay active.
void BM_Queries(benchmark::State& st) {
  BenchWorld b(int(st.range(0)), true);
  auto movers = b.world->all<bench_mover>();
  for (auto _ : st) {
    int hits = 0;
    for (bench_mover* m : movers) {
      hits += b.world->place_meeting(*m, m->x + m->hspeed, m->y, bench_tile::desc());
      hits += b.world->place_meeting(*m, m->x, m->y + 1, bench_tile::desc());
      hits += b.world->at_point(m->x, m->y + 20, bench_tile::desc()) != nullptr;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_Queries)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The level manager's way: everything off, then the camera region back on.
void BM_CameraActivation(benchmark::State& st) {
  BenchWorld b(int(st.range(0)), false);
  double cx = 0;
  for (auto _ : st) {
    b.world->deactivate_all();
    b.world->activate_region(cx - 32, -32, 484, 416);
    cx = cx > 2800 ? 0 : cx + 2;
  }
}
BENCHMARK(BM_CameraActivation)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace


