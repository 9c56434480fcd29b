/*
 * Holds the made instance by id and looks it up on each use, so one that is not found is skipped.
 */
#include "entities/companion.h"

#include "engine/world.h"
#include "game/families.h"

namespace pelko {

void Companion::make(pk::Instance& owner, const pk::KindDesc& fam) {
  pk::Instance* c = owner.world->create(fam, owner.x + 1, owner.y + 1);
  if (!c) return;
  c->sprite_index = terrain_cell_mask(owner.world->assets);
  c->visible = false;
  c->image_xscale = 0.9;
  c->image_yscale = 0.9;
  // A second make() without remove() would overwrite this id and leave the first instance out of
  // reach.
  id_ = c->id;
}

void Companion::move_to(pk::Instance& owner, double x, double y) {
  if (pk::Instance* c = owner.world->find_any(id_)) {
    c->x = x;
    c->y = y;
  }
}

void Companion::stand_aside(pk::Instance& owner) { move_to(owner, -100000, -100000); }

void Companion::remove(pk::Instance& owner) {
  if (pk::Instance* c = owner.world->find_any(id_)) c->destroy();
  id_ = 0;
}

}  // namespace pelko
