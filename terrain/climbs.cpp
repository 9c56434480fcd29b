/*
 * Sets up the two climbable kinds, each with a still picture and the same depth of 12.
 */
#include "terrain/climbs.h"

#include "engine/assets.h"
#include "engine/world.h"

namespace pelko {

PK_DEFINE_KIND(vine)
PK_DEFINE_KIND(climb_net)

void vine::on_create() {
  set_sprite("spr_vine");
  image_speed = 0;
  depth = 12;  // behind the player
}

void climb_net::on_create() {
  set_sprite("spr_climb_net");
  image_speed = 0;
  depth = 12;
}

}  // namespace pelko
