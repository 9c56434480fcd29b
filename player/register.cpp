#include "game/register.h"
#include "player/gallery.h"
#include "player/pelko.h"

namespace pelko {

void register_player_kinds() {
  add_kinds({
      &pelko::desc(),
      &pose_gallery::desc(),
  });
}

}  // namespace pelko
