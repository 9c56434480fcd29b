#include "engine/kind.h"
#include "shell/kinds.h"
#include "terrain/families.h"

namespace pelko {

void register_terrain_kinds() {
  auto& r = pk::KindRegistry::get();
  (void)r;
  for (const pk::KindDesc* k :
       {&solidtop::desc(), &solid::desc(), &slopeparent::desc(), &climb::desc(), &slippery::desc()})
    r.add(*k);
}

}  // namespace pelko
