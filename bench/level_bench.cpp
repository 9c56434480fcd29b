// A saved level as the player meets it: loading it, and the cost of a frame
// of play in a short level and in one fifty times longer. Only what is near
// the camera runs, so the two frames cost the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx.h"
#include "engine/input.h"
#include "engine/window.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "shell/game.h"
#include "shell/globals.h"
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

// A floor six tiles deep with steps, gaps and a row of blocks every 7 cells.
LevelDoc make_level(int cells) {
  LevelDoc d;
  d.settings.fondo = "bg_ground";
  d.settings.cronometro = 300;
  d.settings.jugador_x = 48;
  d.settings.jugador_y = 304;
  d.settings.level_size = cells * 16.0;
  d.settings.apariencia = 2;
  for (int x = 0; x < cells; ++x) {
    if (x % 37 == 36) continue;
    int top = 21 - (x / 40) % 3;
    for (int y = top; y < 27; ++y) d.ground.push_back({x * 16.0, y * 16.0, y == top ? 2.0 : 49.0});
  }
  for (int x = 10; x < cells - 10; x += 7) {
    ObjectEntry o;
    o.obj = x % 3 ? "obj_block" : "ICE";
    o.x_pos = x * 16.0;
    o.y_pos = 14 * 16.0;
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
    world = std::make_unique<pk::World>(gfx, mixer, input, window, assets());
    register_game(*world, {});
    pk::SceneDef s;
    s.name = "rm_bench_play";
    s.width = doc.settings.level_size.value_or(9600);
    s.height = 432;
    s.code = [&doc](pk::World& w) {
      w.create<levelmanager>(0, 0);
      w.create<::pelko::pelko>(48, 304);
      std::vector<std::string> problems;
      w.create<load_guardabot>(0, 0)->apply(doc, problems);
    };
    world->add_scene(s);
    world->start("rm_bench_play");
    for (int i = 0; i < 60; ++i) world->step();  // records made, then dropped
  }
};

void BM_LoadLevel(benchmark::State& st) {
  LevelDoc doc = make_level(int(st.range(0)));
  std::string path =
      (std::filesystem::temp_directory_path() / "pelko_bench_level.sav").string();
  write_level(path, doc);
  for (auto _ : st) {
    auto back = read_level(path);
    Play p(*back);
    benchmark::DoNotOptimize(p.world->instance_count());
  }
  std::filesystem::remove(path);
  st.counters["tiles"] = double(doc.ground.size());
}
BENCHMARK(BM_LoadLevel)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_SaveLevel(benchmark::State& st) {
  LevelDoc doc = make_level(int(st.range(0)));
  std::string path =
      (std::filesystem::temp_directory_path() / "pelko_bench_save.sav").string();
  for (auto _ : st) write_level(path, doc);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveLevel)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

// One frame of play with the player running right through the level.
void BM_PlayFrame(benchmark::State& st) {
  LevelDoc doc = make_level(int(st.range(0)));
  Play p(doc);
  p.input.raw_key(int(global.derecha), true);
  for (auto _ : st) {
    p.world->step();
    // Back to the start before the first gap and before the clock runs out:
    // a death would end the level and leave an empty scene to measure.
    if (auto* pl = p.world->first<::pelko::pelko>(); pl && pl->x > 500) pl->x = 48;
    global.timer = 300;
  }
  st.counters["instances"] = double(p.world->instance_count());
}
BENCHMARK(BM_PlayFrame)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
