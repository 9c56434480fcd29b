#include "game/register.h"

#include "entities/blockcoin.h"
#include "entities/enemy_dead.h"
#include "entities/effects.h"
#include "entities/enemyparent.h"
#include "entities/grinder.h"
#include "entities/holdparent.h"
#include "entities/muncher.h"
#include "entities/physicsparent.h"
#include "entities/pinchos.h"
#include "entities/powerupsprout.h"
#include "entities/rumbo_chase.h"
#include "entities/score.h"
#include "entities/wispel.h"

namespace pelko {

void register_entities_kinds() {
  add_kinds({
      &physicsparent::desc(),
      &blockcoin::desc(),
      &score::desc(),
      &powerupsprout::desc(),
      &smoke::desc(),
      &spinthump::desc(),
      &spinsmoke::desc(),
      &sparkletrail::desc(),
      &sparkles_coin::desc(),
      &bubble::desc(),
      &enemyparent::desc(),
      &deactenemyparent::desc(),
      &enemy_dead::desc(),
      &holdparent::desc(),
      &enemyparent_held::desc(),
      &shell::desc(),
      &shell_held::desc(),
      &korrapod::desc(),
      &wispel::desc(),
      &wispelO::desc(),
      &muncher::desc(),
      &pinchos::desc(),
      &grinder::desc(),
      &grinder_talado::desc(),
      &rumbo_chase::desc(),
      &rumbo_chase_boss::desc(),
      &rumbo_chase_boss2::desc(),
      &rumbo_chase_boss3::desc(),
      &rumbo_chase_boss4::desc(),
      &rumbo_chase_boss5::desc(),
      &rumbo_chase_boss6::desc(),
  });
}

}  // namespace pelko
