/*
 * Hands the level's kinds, from the manager to the weather, to the game's registry in a single
 * call.
 */
#include "game/register.h"
#include "level/coinchange.h"
#include "level/explosion.h"
#include "level/level_end.h"
#include "level/levelmanager.h"
#include "level/panelx.h"
#include "level/reserveitem.h"
#include "level/weather.h"

namespace pelko {

// A new kind in this list needs its header included above; the addresses taken are of what each
// static desc() refers to.
void register_level_kinds() {
  add_kinds({
      &levelmanager::desc(),
      &coinchange::desc(),
      &explosion::desc(),
      &goalcard::desc(),
      &goalpelko::desc(),
      &player_goal_orlan::desc(),
      &player_goal_vetra::desc(),
      &superado_bg::desc(),
      &superado_text::desc(),
      &game_over::desc(),
      &detroy_enemy::desc(),
      &scoregoal::desc(),
      &reserveitem::desc(),
      &panelx::desc(),
      &stormmaker::desc(),
      &rain::desc(),
      &lightningsheet::desc(),
      &bg::desc(),
      &autoscroll::desc(),
  });
}

}  // namespace pelko
