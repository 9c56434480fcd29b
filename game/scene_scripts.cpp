/*
 * Picks the scene that follows a level and clears counters in the shared globals. Both exits test
 * for zero lives first, so going to the game-over scene leaves the counters as they were.
 */
#include "game/scene_scripts.h"

#include "engine/world.h"
#include "game/families.h"
#include "game/globals.h"

namespace pelko {

void restart(pk::World& w) {
  Globals& g = global;
  if (g.lives == 0 && w.scene_name != "rm_guardabot_play") {
    w.goto_scene("rm_gameover");
    return;
  }
  g.coins = g.score = g.powerup = g.pelkostart = g.timer = g.liveleves = 0;
  w.restart_scene();
}

void return_to_menu(pk::World& w) {
  Globals& g = global;
  if (g.lives == 0) {
    w.goto_scene("rm_gameover");
    return;
  }
  g.coins = g.score = 0;
  w.goto_scene("rm_title");
}

void touch_keys(pk::World& w, std::initializer_list<int> handlers) {
  controllerparent* p = w.first<controllerparent>();
  if (!p || p->modo_android != 1 || global.controles_tactiles != 1) return;
  // Numbers outside the key handlers' range are skipped, so no other user event can be fired from
  // here.
  for (int n : handlers)
    if (n >= controllerparent::add_direction_keys && n <= controllerparent::remove_action_keys)
      p->user(n);
}

}  // namespace pelko
