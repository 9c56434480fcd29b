// A level scene with a level manager and, when asked, a player; plus stand-ins
// for kinds of other subsystems that the manager acts on by name, registered
// only while the real ones do not exist yet.
#pragma once
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/kind.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "game/families.h"
#include "support/test_world.h"

namespace pelko::test {

// Registers the stand-in `Stand` under its kind name unless a real kind of
// that name exists; returns the kind to create by name.
template <class Stand>
const pk::KindDesc& kind_or_stand_in(const char* name) {
  auto& r = pk::KindRegistry::get();
  if (const pk::KindDesc* k = r.by_name(name)) return *k;
  r.add(Stand::desc());
  return Stand::desc();
}

struct LevelScene {
  TestWorld tw;
  levelmanager* lm = nullptr;
  int player_id = 0;

  // Scene `name` of the given size with a manager (and a player at (px, py)
  // when with_player); `before` runs before anything is created (globals
  // carried from a previous scene), `setup` as the scene's own code.
  LevelScene(bool with_player, double px = 200, double py = 300, double w = 2000, double h = 600,
             std::function<void(levelmanager&)> setup = {}, const std::string& name = "rm_test",
             std::function<void()> before = {}) {
    if (before) before();
    // The player kind may not be in the game's tables yet.
    if (!pk::KindRegistry::get().by_name("pelko")) pk::KindRegistry::get().add(pelko::desc());
    pk::SceneDef s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.instances.push_back({"levelmanager", px, py});
    if (with_player) s.instances.push_back({"pelko", px, py});
    s.code = [setup, with_player, px, py, w](pk::World& wd) {
      // The real player falls: give it a floor under its feet (its origin
      // is 32 px above the bottom of its box).
      if (with_player)
        for (double fx = 0; fx < w; fx += 16) wd.create<solid>(fx, py + 32);
      if (setup)
        if (auto* m = wd.first<levelmanager>()) setup(*m);
    };
    tw.world.add_scene(s);
    tw.world.start(name);
    lm = tw.world.first<levelmanager>();
    if (pelko* p = tw.world.first<pelko>()) player_id = p->id;
  }
  pk::World& w() { return tw.world; }
  pelko* player() { return tw.world.find_as<pelko>(player_id); }
  void run(int n) { tw.run(n); }
  // A short sound under `name` so that playing it can be observed.
  void add_sound(const std::string& name, double seconds = 0.5) {
    pk::Sound s;
    s.name = name;
    s.samples.assign(size_t(s.rate * seconds), 0);
    tw.mixer.add(std::move(s));
  }
  int count(const char* kind_name) {
    const pk::KindDesc* k = pk::KindRegistry::get().by_name(kind_name);
    return k ? tw.world.count(*k) : 0;
  }
};

}  // namespace pelko::test
