// A long level with walking chasers placed far from the player, against the
// same level without them: enemies away from the camera sleep, so the two
// frames should cost about the same.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx.h"
#include "engine/input.h"
#include "engine/window.h"
#include "engine/world.h"
#include "entities/rumbo_chase.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "shell/game.h"
#include "game/globals.h"
#include "storage/level_file.h"
#include "storage/load_guardabot.h"

namespace {

using namespace pelko;

pk::Assets& assets() {
  static pk::Assets* a = [] {
    auto* as = new pk::Assets();
    as->load_dir(pk::find_assets_dir(nullptr), nullptr);
    return as;
  }();
  return *a;
}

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

struct Play {
  pk::NullGfx gfx;
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  pk::Input input;
  pk::Window window;
  std::unique_ptr<pk::World> world;

  explicit Play(const LevelDoc& doc) {
    global = Globals{};
    global.nivel = 1;  // a fresh store's stage: chasers with health
    world = std::make_unique<pk::World>(gfx, mixer, input, window, assets());
    register_game(*world, {});
    pk::SceneDef s;
    s.name = "rm_bench_walkers";
    s.width = *doc.settings.level_size;
    s.height = 432;
    s.code = [&doc](pk::World& w) {
      w.create<levelmanager>(0, 0);
      w.create<::pelko::pelko>(48, 304);
      std::vector<std::string> problems;
      w.create<load_guardabot>(0, 0)->apply(doc, problems);
    };
    world->add_scene(s);
    world->start("rm_bench_walkers");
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
