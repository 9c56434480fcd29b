#include "engine/kind.h"
#include "player/gallery.h"
#include "player/pelko.h"
#include "shell/kinds.h"
#include "terrain/climbs.h"
#include "terrain/slippery_floor.h"
#include "terrain/slopes.h"

namespace pelko {

void register_player_kinds() {
  auto& r = pk::KindRegistry::get();
  for (const pk::KindDesc* k :
       {&pelko::desc(), &slope_r::desc(), &slope_l::desc(), &islope_r::desc(), &vine::desc(),
        &climb_net::desc(), &slippery_floor::desc(), &pose_gallery::desc()})
    r.add(*k);
}

}  // namespace pelko
