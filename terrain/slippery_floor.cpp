/*
 * Gives each slippery cell an invisible solid companion, remembered by id: on_create makes it,
 * on_step keeps it on the cell and on_destroy removes it.
 */
#include "terrain/slippery_floor.h"

#include "engine/assets.h"
#include "engine/world.h"

namespace pelko {

PK_DEFINE_KIND(slippery_floor)

void slippery_floor::on_create() {
  set_sprite("spr_slippery_floor");
  image_speed = 0;
  depth = 10;
  if (solid* s = world->create<solid>(x, y)) {
    // Needs the sprite set above, since the companion takes its collision shape from it.
    s->mask_index = sprite_index.get();
    s->visible = false;
    mysolid = s->id;
  }
}

void slippery_floor::on_step() {
  if (pk::Instance* s = world->find(mysolid)) {
    s->x = x;
    s->y = y;
  }
}

void slippery_floor::on_destroy() {
  if (pk::Instance* s = world->find(mysolid)) s->destroy();
}

void slippery_floor::fields(pk::Fields& f) const { PK_FIELDS(f, mysolid); }

}  // namespace pelko
