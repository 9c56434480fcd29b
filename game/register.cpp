/*
 * Passes kind descriptors to the one registry in the order they are listed, with this folder's own
 * kinds going through the same helper.
 */
#include "game/register.h"

#include "engine/kind.h"
#include "game/families.h"
#include "game/restart_edition.h"

namespace pelko {

void add_kinds(std::initializer_list<const pk::KindDesc*> kinds) {
  auto& r = pk::KindRegistry::get();
  // Each pointer is dereferenced unchecked, so no entry may be null.
  for (const pk::KindDesc* k : kinds) r.add(*k);
}

void register_game_kinds() {
  add_kinds({&solidtop::desc(), &solid::desc(), &slopeparent::desc(), &climb::desc(),
             &slippery::desc(), &onewaygate_left::desc(), &onewaygate_right::desc(),
             &onewaygate_bottom::desc(), &onewaygate_top::desc(), &playerparent::desc(),
             &levelparent::desc(), &controllerparent::desc(), &restart_edition::desc()});
}

}  // namespace pelko
