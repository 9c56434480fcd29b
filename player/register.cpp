#include "game/register.h"
#include "player/pelko.h"

namespace pelko {

void register_player_kinds() {
  add_kinds({
      &pelko::desc(),
  });
}

}  // namespace pelko
