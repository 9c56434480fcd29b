/*
 * Replaces the walking step with a sine bob around the starting height and faces the player. Hits
 * and bumps lead straight to defeat(), whatever heath is left, and on_step also calls it once
 * heath is used up.
 */
#include "entities/heliox.h"

#include <cmath>

#include "engine/world.h"
#include "game/context.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(heliox, .stored = "obj_heliox")

void heliox::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, hover);
}

void heliox::on_create() {
  enemyparent::on_create();
  set_sprite("spr_heliox");
  image_speed = 0.5;
  heath = 1;
  depth = -30;
}

// Its propeller holds it up: no gravity, no walking; it only bobs.
void heliox::on_step() {
  if (level_of(*world).editing()) return;
  gravity = 0;
  hspeed = vspeed = 0;
  hover += 1;
  // y grows downward: hover 30 puts it 12 below its place, 60 back on it and 90 12 above.
  y = ystart + kRise * std::sin(2 * M_PI * hover / kPeriod);
  if (const playerparent* p = level_of(*world).player()) direct = p->x > x ? 1 : -1;
  // No strike() is running here, so it is its own hitter; with hspeed 0 the corpse drops straight
  // down.
  if (heath <= 0) defeat();
}

void heliox::on_timer(int slot) {
  if (slot == walk_slot) return;  // it never walks
  enemyparent::on_timer(slot);
}

void heliox::on_user(int n) {
  if (n == hit || n == bump) {
    defeat();
    return;
  }
  enemyparent::on_user(n);
}

void heliox::defeat() {
  if (!begin_defeat()) return;
  leave_corpse(x, y, nullptr, true, direct);
  world->audio.play("snd_heliox", 5);
  destroy();
}

void heliox::on_draw() {
  if (!sprite_index) return;
  world->draw.shadow(sprite_index, image_index, x, y, direct, 1, 0, global.shadows_obj);
  world->draw.sprite_ext(sprite_index, image_index, x, y, direct, 1, 0, image_blend, image_alpha);
}

}  // namespace pelko
