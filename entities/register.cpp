#include "engine/kind.h"
#include "entities/enemy_dead.h"
#include "entities/enemyparent.h"
#include "entities/grinder.h"
#include "entities/holdparent.h"
#include "entities/muncher.h"
#include "entities/pinchos.h"
#include "entities/wispel.h"
#include "entities/physicsparent.h"
#include "entities/rumbo_chase.h"
#include "shell/kinds.h"

namespace pelko {

void register_entities_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(physicsparent::desc());
  r.add(enemyparent::desc());
  r.add(deactenemyparent::desc());
  r.add(enemy_dead::desc());
  r.add(holdparent::desc());
  r.add(enemyparent_held::desc());
  r.add(shell::desc());
  r.add(shell_held::desc());
  r.add(korrapod::desc());
  r.add(wispel::desc());
  r.add(wispelO::desc());
  r.add(muncher::desc());
  r.add(pinchos::desc());
  r.add(grinder::desc());
  r.add(grinder_talado::desc());
  r.add(rumbo_chase::desc());
  r.add(rumbo_chase_boss::desc());
  r.add(rumbo_chase_boss2::desc());
  r.add(rumbo_chase_boss3::desc());
  r.add(rumbo_chase_boss4::desc());
  r.add(rumbo_chase_boss5::desc());
  r.add(rumbo_chase_boss6::desc());
}

}  // namespace pelko
