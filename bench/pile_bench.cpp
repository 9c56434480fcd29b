// A hostile level: 3,000 bumpers stacked in one cell on a short floor, read
// and built as saved-level play does, then the cost of a frame. The loader
// keeps what one cell may hold, so the frame costs what a built level does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/headless.h"
#include "game/globals.h"
#include "shell/game.h"

namespace {

using namespace pelko;

void BM_PiledCellFrame(benchmark::State& st) {
  LevelDoc doc;
  doc.settings.level_size = 960;
  for (int x = 0; x < 60; ++x) doc.ground.push_back({double(x * 16), 192, 1});
  PlacedObject bumper;
  bumper.obj = "obj_bumper";
  bumper.x_pos = 160;
  bumper.y_pos = 160;
  doc.objects.assign(size_t(st.range(0)), bumper);
  // Through the reader, as a file would come.
  std::vector<std::string> problems;
  LevelDoc read = level_from_json(level_to_json(doc), problems);

  bench::Headless h;
  pk::World& world = *h.world;
  global = Globals{};
  register_game(world, {});
  bench::start_play_scene(world, "rm_bench_pile", 960, read, 48, 160);
  for (int i = 0; i < 40; ++i) world.step();  // the records have made their objects
  for (auto _ : st) world.step();
  st.counters["instances"] = world.instance_count();
}
BENCHMARK(BM_PiledCellFrame)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
