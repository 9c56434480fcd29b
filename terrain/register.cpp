/*
 * Gathers the descriptors of the terrain kinds into one list and passes it to add_kinds in a
 * single call. A descriptor's header need not carry its name: hurtsolid and fillwater both come
 * from terrain/hazards.h.
 */
#include "game/register.h"

#include "terrain/block.h"
#include "terrain/block_brick.h"
#include "terrain/block_rock.h"
#include "terrain/blockbumper.h"
#include "terrain/blockp2.h"
#include "terrain/goal_ground.h"
#include "terrain/bumper.h"
#include "terrain/climbs.h"
#include "terrain/ground.h"
#include "terrain/ground2.h"
#include "terrain/hazards.h"
#include "terrain/shard.h"
#include "terrain/slippery_floor.h"
#include "terrain/slopes.h"
#include "terrain/spring.h"

namespace pelko {

void register_terrain_kinds() {
  // To be registered here, a new kind needs its desc() in this list as well as its header above.
  add_kinds({
      &ground::desc(),         &ground2::desc(),     &lave_draw::desc(), &slope_r::desc(),
      &slope_l::desc(),        &islope_r::desc(),    &vine::desc(),      &climb_net::desc(),
      &slippery_floor::desc(), &blockparent::desc(), &block::desc(),     &ICE::desc(),
      &blockp2::desc(),        &block_rock::desc(),  &block_ice::desc(), &shard::desc(),
      &blockbumper::desc(),    &spring::desc(),      &spring253::desc(), &bumper::desc(),
      &hurtsolid::desc(),      &fillwater::desc(),   &spring_land::desc(), &ground3::desc(),
  });
}

}  // namespace pelko
