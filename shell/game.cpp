#include "shell/game.h"

#include "engine/world.h"
#include "shell/globals.h"
#include "shell/kinds.h"

namespace pelko {

void register_game(pk::World& w, const StartOptions&) {
  register_shell_kinds();
  register_level_kinds();
  register_player_kinds();
  register_entities_kinds();
  register_terrain_kinds();
  register_editor_kinds();
  register_storage_kinds();
  register_resources_kinds();
  register_ui_kinds();
  register_stored_ids();
  for (const char* n : {"rm_logo", "rm_title", "rm_editor", "rm_guardabot", "rm_guardabot_play",
                        "rm_gameover"}) {
    pk::SceneDef s;
    s.name = n;
    w.add_scene(s);
  }
  w.dump_globals = [](nlohmann::json& j) { global.to_json(j); };
}

const char* first_scene() { return "rm_logo"; }

void start_game(pk::World& w, const StartOptions& opt) {
  if (!opt.scene.empty()) w.goto_scene(opt.scene);
}

}  // namespace pelko
