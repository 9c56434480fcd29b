// A long level with walking chasers placed far from the player, against the
// same level without them: enemies away from the camera sleep, so the two
// frames should cost about the same.
#include <benchmark/benchmark.h>

#include "bench/headless.h"
#include "game/globals.h"
#include "shell/game.h"

namespace {

using namespace pelko;

// A flat floor 600 cells long with `walkers` chasers on it from x 1600 on.
LevelDoc walkers_level(int walkers) {
  LevelDoc d;
  d.settings.fondo = "bg_ground";
  d.settings.cronometro = 300;
  d.settings.jugador_x = 48;
  d.settings.jugador_y = 304;
  d.settings.level_size = 600 * 16.0;
  d.settings.apariencia = 2;
  for (int x = 0; x < 600; ++x)
    for (int y = 21; y < 24; ++y) d.ground.push_back({x * 16.0, y * 16.0, y == 21 ? 2.0 : 49.0});
  for (int i = 0; i < walkers; ++i) {
    PlacedObject o;
    o.obj = "obj_rumbo_chase";
    o.x_pos = 1600 + i * 24.0;
    o.y_pos = 20 * 16.0;
    d.objects.push_back(o);
  }
  return d;
}

struct Play : bench::Headless {
  explicit Play(const LevelDoc& doc) {
    global = Globals{};
    global.nivel = 1;  // a fresh store's stage: chasers with health
    register_game(*world, {});
    bench::start_play_scene(*world, "rm_bench_walkers", *doc.settings.level_size, doc, 48, 304);
    for (int i = 0; i < 60; ++i) world->step();
  }
};

// One frame with the player walking back and forth near the start.
void BM_WalkersAway(benchmark::State& st) {
  LevelDoc doc = walkers_level(int(st.range(0)));
  Play p(doc);
  p.input.raw_key(int(global.derecha), true);
  for (auto _ : st) {
    p.world->step();
    if (auto* pl = p.world->first<::pelko::pelko>(); pl && pl->x > 600) pl->x = 48;
    global.timer = 300;
  }
  // Asleep, the walkers are still there.
  st.counters["instances"] = double(p.world->instance_count());
  st.counters["player"] = p.world->first<::pelko::pelko>() ? 1 : 0;
}
BENCHMARK(BM_WalkersAway)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
