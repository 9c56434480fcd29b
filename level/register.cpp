#include "game/register.h"
#include "level/coinchange.h"
#include "level/effects.h"
#include "level/levelmanager.h"

namespace pelko {

void register_level_kinds() {
  add_kinds({
      &levelmanager::desc(),
      &coinchange::desc(),
      &smoke::desc(),
      &spinthump::desc(),
      &spinsmoke::desc(),
      &sparkletrail::desc(),
      &sparkles_coin::desc(),
      &bubble::desc(),
      &explosion::desc(),
  });
}

}  // namespace pelko
