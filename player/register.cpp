/*
 * Hands the descriptors of seven player kinds to add_kinds in one list; a kind missing here is not
 * registered by this call.
 */
#include "game/register.h"
#include "player/deadpelko.h"
#include "player/gallery.h"
#include "player/pelko.h"
#include "player/slider.h"

namespace pelko {

void register_player_kinds() {
  add_kinds({
      &pelko::desc(),
      &pose_gallery::desc(),
      &deadpelko::desc(),
      &deadpelko_fall::desc(),
      &invincibility::desc(),
      &pelkostart::desc(),
      &slider::desc(),
  });
}

}  // namespace pelko
