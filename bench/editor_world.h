// A long, full editor level for the benchmarks: a 9600-px editor level with
// ground under the whole width and rows of blocks above it, started the way
// the game starts it with `--scene rm_editor`.
#pragma once
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "bench/headless.h"
#include "game/globals.h"
#include "shell/game.h"
#include "storage/level_file.h"
#include "storage/load_guardabot.h"

namespace pelko::bench {

// Seventeen rows of ground under the whole width (10,000 tiles), and above
// it rows of bricks, question blocks, rock and ice blocks (`objects` of them).
inline LevelDoc full_level(size_t objects) {
  LevelDoc d;
  for (int x = 0; x < 600; ++x)
    for (int y = 10; y < 27 && d.ground.size() < 10000; ++y)
      d.ground.push_back({x * 16.0, y * 16.0, 0});
  static const char* const kinds[] = {"ICE", "obj_block", "obj_block_rock", "obj_block_ice"};
  for (int y = 9; y >= 1 && d.objects.size() < objects; --y)
    for (int x = 0; x < 600 && d.objects.size() < objects; ++x) {
      PlacedObject o;
      o.obj = kinds[(x + y) % 4];
      o.x_pos = x * 16.0;
      o.y_pos = y * 16.0;
      d.objects.push_back(o);
    }
  return d;
}

struct Editor : Headless {
  explicit Editor(size_t objects = 5000) {
    global = Globals{};
    // The store the blocks pay into lives in a folder of its own.
    static const std::string dir = [] {
      auto d = std::filesystem::temp_directory_path() / "pelko_editor_bench";
      std::filesystem::create_directories(d);
      return d.string() + "/";
    }();
    global.nivel = 20;
    // Every block can pay for itself when the layout is rebuilt.
    global.piedra = global.acero = global.madera = 1e9;
    // As the game starts it with `--scene rm_editor`: the controller of the
    // first scene, then the editor through the usual transition.
    StartOptions opt;
    opt.scene = "rm_editor";
    opt.data_dir = dir;
    register_game(*world, opt);
    world->start(first_scene());
    start_game(*world, opt);
    world->step();
    LevelDoc doc = full_level(objects);
    std::vector<std::string> problems;
    build_level_content(*world, doc, problems);
    // Past the editor's first 60 frames, when the robot turns the creation
    // charges on: a run measured later must not see them change under it.
    for (int i = 0; i < 90 || (global.cobrar != 1 && i < 600); ++i) world->step();
  }
  // Creation charges off: the switch alone, without the store writes of the
  // blocks that pay again.
  void free_of_charge() { global.cobrar = 0; }
  // Runs `frames` frames; the slowest one, in milliseconds of the game
  // thread's work, and by the wall clock.
  struct Worst {
    double work = 0, wall = 0;
  };
  // The game thread's work of every frame run, in order.
  std::vector<double> frames_ms;
  Worst run(int frames) {
    Worst w;
    for (int i = 0; i < frames; ++i) {
      const double c0 = work_ms();
      auto t0 = std::chrono::steady_clock::now();
      world->step();
      auto t1 = std::chrono::steady_clock::now();
      frames_ms.push_back(work_ms() - c0);
      w.work = std::max(w.work, frames_ms.back());
      w.wall = std::max(w.wall, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return w;
  }
};

}  // namespace pelko::bench
