/*
 * Registers the shared terrain kinds and gives the gates their animated pictures. The top gate
 * also owns a separate platform instance, made with it and removed with it through the id in
 * `mytop`.
 */
#include "terrain/families.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "terrain/gates.h"
#include "terrain/ground_sheets.h"

namespace pelko {

PK_DEFINE_KIND(solidtop)
PK_DEFINE_KIND(solid)
PK_DEFINE_KIND(slopeparent)
PK_DEFINE_KIND(climb)
PK_DEFINE_KIND(slippery)
PK_DEFINE_KIND(onewaygate_left)
PK_DEFINE_KIND(onewaygate_right)
PK_DEFINE_KIND(onewaygate_bottom)
PK_DEFINE_KIND(onewaygate_top)

void solid::on_create() {
  // Kinds that inherit this handler fail the test, so they are neither hidden nor given the plain
  // cell mask.
  if (kind().make && &kind() == &solid::desc()) {
    sprite_index = terrain_cell_mask(world->assets);
    visible = false;
  }
}

void onewaygate_left::on_create() {
  set_sprite("spr_onewaygate_left");
  image_speed = 0.15;
}
void onewaygate_right::on_create() {
  set_sprite("spr_onewaygate_right");
  image_speed = 0.1;
}
void onewaygate_bottom::on_create() {
  set_sprite("spr_onewaygate_bottom");
  image_speed = 0.1;
}
void onewaygate_top::on_create() {
  set_sprite("spr_onewaygate_top");
  image_speed = 0.1;
  mytop = make_gate_top(*this);
}

void onewaygate_top::on_destroy() { remove_gate_top(*world, mytop); }

}  // namespace pelko
