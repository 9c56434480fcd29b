/*
 * Moves a bouncing pickup and handles its touch. Each step refreshes the picture, runs the
 * inherited physics, then reads gravity to tell landing from flight. A touch pays points, then
 * starts or prolongs the invincibility object, and the star goes.
 */
#include "entities/star.h"

#include "engine/world.h"
#include "entities/score.h"
#include "game/contents.h"
#include "game/context.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"
#include "game/kind_refs.h"
#include "game/sounds.h"

namespace pelko {

PELKO_DEFINE_KIND(star, .contents = {-21, pic::star})

void star::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&star::touch_player);
}

const char* star::look() { return global.apariencia == 1 ? "spr_star_vetra" : pic::star; }

void star::on_create() {
  set_sprite(look());
  hspeed = 1;
  image_speed = 0.3;
}

void star::on_step() {
  set_sprite(look());
  physics_step();
  // Relies on physics_step() having just left gravity at 0 on the ground, so it must run first.
  if (gravity == 0) {
    // Landed: off again at once.
    vspeed = global.modo_noche == 1 ? kNightBounce : kBounce;
    y -= 1;
  } else {
    gravity = kAirGravity;
  }
}

void star::touch_player(pk::Instance&) {
  if (score* s = world->create<score>(x - 8, y)) s->user(score::points_1000);
  if (pk::Instance* power = kinds::invincibility.first(*world)) {
    // Prolonging leaves the music alone; only a new power changes it.
    power->alarm[0] = kPowerTime;  // its time starts over
  } else {
    kinds::invincibility.create(*world, x, y);
    levelparent* lm = level_of(*world).level_manager();
    if (!lm || lm->switchon != 1) world->audio.play(snd::luster, snd::music_priority, true);
    if (lm) lm->stop_level_music();
  }
  world->audio.play(snd::powerup, 5);
  destroy();
}

}  // namespace pelko
