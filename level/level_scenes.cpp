/*
 * Appends a manager to a scene definition and wraps its code in a new lambda.
 */
#include "level/level_scenes.h"

#include <utility>

#include "engine/world.h"
#include "level/levelmanager.h"

namespace pelko {

void add_level_manager(pk::SceneDef& scene) {
  scene.instances.push_back({"levelmanager", 0, 0});
  // Moved out before `scene.code` is overwritten; an empty function is skipped by the `own` test.
  auto own = std::move(scene.code);
  bool editing = scene.name == "rm_editor";
  scene.code = [own = std::move(own), editing](pk::World& w) {
    if (editing)
      if (levelmanager* m = w.first<levelmanager>()) {
        m->editor = 1;
        m->leveltime = 300;
        m->levelmusic = "music_ground";
      }
    if (own) own(w);
  };
}

}  // namespace pelko
