/*
 * Hands the entity kinds to the game in one add_kinds() call. Each entry is the address of a
 * kind's descriptor, the same desc() that contact tables, creation and searches use to name a
 * kind. The list is written out by hand and keeps no state, so a new entity kind needs its header
 * among the includes and its descriptor among the entries.
 */
#include "game/register.h"

#include "entities/blockcoin.h"
#include "entities/cap.h"
#include "entities/coin.h"
#include "entities/effects.h"
#include "entities/enemy_dead.h"
#include "entities/enemyparent.h"
#include "entities/fireball.h"
#include "entities/fireflower.h"
#include "entities/grinder.h"
#include "entities/heliox.h"
#include "entities/holdparent.h"
#include "entities/item_effects.h"
#include "entities/muncher.h"
#include "entities/mushrooM1.h"
#include "entities/mushroom.h"
#include "entities/one_up.h"
#include "entities/physicsparent.h"
#include "entities/pickups.h"
#include "entities/pinchos.h"
#include "entities/powerupsprout.h"
#include "entities/red_coin.h"
#include "entities/rumbo_chase.h"
#include "entities/score.h"
#include "entities/star.h"
#include "entities/swings.h"
#include "entities/wispel.h"
#include "entities/wrench.h"

namespace pelko {

// physicsparent comes before powerupparent, and enemyparent and deactenemyparent come before the
// chasers; placing a new entry after its parent keeps to this. chaser_common and chase_boss have
// no entry because they declare no kind of their own, only the concrete classes built on them do.
// solid, slopeparent and playerparent, which entities also refer to, are not part of this list.
void register_entities_kinds() {
  add_kinds({
      &physicsparent::desc(),
      &blockcoin::desc(),
      &score::desc(),
      &powerupsprout::desc(),
      &powerupparent::desc(),
      &mushrooM1::desc(),
      &mushroom::desc(),
      &wrench::desc(),
      &fireflower::desc(),
      &one_up::desc(),
      &star::desc(),
      &cap::desc(),
      &smoke_cap::desc(),
      &cap_pelko::desc(),
      &pelko_transform2::desc(),
      &rotten_signal::desc(),
      &coin::desc(),
      &coin2::desc(),
      &red_coin::desc(),
      &redcoin_adorno::desc(),
      &flecha_redcoin::desc(),
      &fireball::desc(),
      &fireballx::desc(),
      &PICO::desc(),
      &hacha::desc(),
      &espada::desc(),
      &smile::desc(),
      &piedra::desc(),
      &hierro::desc(),
      &acero::desc(),
      &oro::desc(),
      &rubi::desc(),
      &diama::desc(),
      &fuego_rojo::desc(),
      &fuego_verde::desc(),
      &fuego_azul::desc(),
      &lena::desc(),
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
      &heliox::desc(),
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
