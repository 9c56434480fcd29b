// What the benchmarks share: the game's art loaded once per program, a world
// that draws nothing and plays silently, and a play scene that builds a level
// the way saved-level play does.
#pragma once
#include <memory>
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
#include "storage/level_file.h"
#include "storage/load_guardabot.h"

namespace pelko::bench {

inline pk::Assets& assets() {
  static pk::Assets* a = [] {
    auto* as = new pk::Assets();
    as->load_dir(pk::find_assets_dir(nullptr), nullptr);
    return as;
  }();
  return *a;
}

// A world with no window, no picture and no sound, on the given art.
struct Headless {
  pk::NullGfx gfx;
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  pk::Input input;
  pk::Window window;
  std::unique_ptr<pk::World> world;

  // The world is made here; the kinds are registered by the caller, after
  // it has set the globals it wants.
  explicit Headless(pk::Assets& art = assets())
      : world(std::make_unique<pk::World>(gfx, mixer, input, window, art)) {}
};

// Adds the scene `name`, `width` px wide and 432 high, and starts it with what
// saved-level play starts with: the level manager, the player at (px, py) and
// the loader building `doc` (which must live until the scene has started).
inline void start_play_scene(pk::World& world, const std::string& name, double width,
                             const LevelDoc& doc, double px, double py) {
  pk::SceneDef s;
  s.name = name;
  s.width = width;
  s.height = 432;
  s.code = [&doc, px, py](pk::World& w) {
    w.create<levelmanager>(0, 0);
    w.create<::pelko::pelko>(px, py);
    std::vector<std::string> problems;
    w.create<load_guardabot>(0, 0)->apply(doc, problems);
  };
  world.add_scene(s);
  world.start(name);
}

}  // namespace pelko::bench
