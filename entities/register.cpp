#include "game/register.h"

#include "entities/blockcoin.h"
#include "entities/physicsparent.h"
#include "entities/powerupsprout.h"
#include "entities/score.h"

namespace pelko {

void register_entities_kinds() {
  add_kinds({
      &physicsparent::desc(),
      &blockcoin::desc(),
      &score::desc(),
      &powerupsprout::desc(),
  });
}

}  // namespace pelko
