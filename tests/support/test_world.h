// A small headless world for tests: draws nothing, plays silently, loads the
// game's real art (so collision boxes are the real ones) and registers every
// kind and scene of the game.
#pragma once
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/window.h"
#include "engine/world.h"
#include "shell/game.h"
#include "game/globals.h"

namespace pelko::test {

// Art and sound are loaded once per test program and shared by every world.
inline pk::Mixer& shared_sounds() {
  static pk::Mixer* m = new pk::Mixer(std::make_unique<pk::SilentDevice>());
  return *m;
}

inline pk::Assets& shared_assets() {
  static pk::Assets* a = [] {
    auto* as = new pk::Assets();
    as->load_dir(PELKO_SOURCE_ASSETS_DIR, &shared_sounds());
    return as;
  }();
  return *a;
}

// A plain opaque 16 x 16 cell with its origin at the top-left corner, so that
// test instances have the box of one grid cell.
inline const pk::Sprite* cell_sprite() {
  pk::Assets& a = shared_assets();
  if (const pk::Sprite* s = a.find_sprite("test_cell16")) return s;
  pk::Sprite s;
  s.name = "test_cell16";
  s.w = s.h = 16;
  s.frames.push_back(pk::Image(16, 16, 0xFF806040));
  s.build_masks();
  return a.add_sprite(std::move(s));
}

struct TestWorld {
  pk::NullGfx gfx;
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  pk::Input input;
  pk::Window window;
  pk::World world{gfx, mixer, input, window, shared_assets()};

  explicit TestWorld(bool register_all = true) {
    shared_assets();
    mixer.share_bank(shared_sounds());
    ::pelko::global = ::pelko::Globals{};
    if (register_all) ::pelko::register_game(world, {});
  }
  // An empty scene of the given size to place instances in by hand.
  void empty_scene(const std::string& name = "rm_test", double w = 2000, double h = 600) {
    pk::SceneDef s;
    s.name = name;
    s.width = w;
    s.height = h;
    world.add_scene(s);
    world.start(name);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step();
  }
};

}  // namespace pelko::test
