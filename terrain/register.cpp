#include "engine/kind.h"
#include "shell/kinds.h"
#include "terrain/families.h"
#include "terrain/ground.h"
#include "terrain/ground2.h"

namespace pelko {

void register_terrain_kinds() {
  auto& r = pk::KindRegistry::get();
  for (const pk::KindDesc* k :
       {&solidtop::desc(), &solid::desc(), &slopeparent::desc(), &climb::desc(), &slippery::desc(),
        &onewaygate_left::desc(), &onewaygate_right::desc(), &onewaygate_bottom::desc(),
        &onewaygate_top::desc(), &ground::desc(), &ground2::desc(), &lave_draw::desc()})
    r.add(*k);
}

}  // namespace pelko
