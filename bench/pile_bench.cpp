// A hostile level: 3,000 bumpers stacked in one cell on a short floor, read
// and built as saved-level play does, then the cost of a frame. The loader
// keeps what one cell may hold, so the frame costs what a built level does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx.h"
#include "engine/input.h"
#include "engine/window.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "shell/game.h"
#include "game/globals.h"
#include "storage/level_file.h"
#include "storage/load_guardabot.h"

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

  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  pk::Assets assets;
  assets.load_dir(pk::find_assets_dir(nullptr), nullptr);
  pk::NullGfx gfx;
  pk::Input input;
  pk::Window window;
  global = Globals{};
  pk::World world(gfx, mixer, input, window, assets);
  register_game(world, {});
  pk::SceneDef s;
  s.name = "rm_bench_pile";
  s.width = 960;
  s.height = 432;
  s.code = [&](pk::World& w) {
    w.create<levelmanager>(0, 0);
    w.create<::pelko::pelko>(48, 160);
    w.create<load_guardabot>(0, 0)->apply(read, problems);
  };
  world.add_scene(s);
  world.start("rm_bench_pile");
  for (int i = 0; i < 40; ++i) world.step();  // the records have made their objects
  for (auto _ : st) world.step();
  st.counters["instances"] = world.instance_count();
}
BENCHMARK(BM_PiledCellFrame)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
