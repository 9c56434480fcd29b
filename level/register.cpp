#include "engine/kind.h"
#include "level/coinchange.h"
#include "level/level_end.h"
#include "level/levelmanager.h"
#include "level/weather.h"
#include "shell/kinds.h"

namespace pelko {

void register_level_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(levelmanager::desc());
  r.add(coinchange::desc());
  r.add(goalcard::desc());
  r.add(goalpelko::desc());
  r.add(player_goal_orlan::desc());
  r.add(player_goal_vetra::desc());
  r.add(superado_bg::desc());
  r.add(superado_text::desc());
  r.add(game_over::desc());
  r.add(stormmaker::desc());
  r.add(rain::desc());
  r.add(lightningsheet::desc());
  r.add(bg::desc());
  r.add(autoscroll::desc());
}

}  // namespace pelko
