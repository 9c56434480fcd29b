/*
 * Makes a pickup that raises vidas on touch, pays 1000 points and vanishes.
 */
#include "entities/wrench.h"

#include <algorithm>

#include "engine/world.h"
#include "entities/score.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(wrench, .stored = "obj_wrench")

void wrench::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&wrench::touch_player);
}

void wrench::on_create() {
  set_sprite("spr_wrench");
  image_speed = 0.1;
}

void wrench::touch_player(pk::Instance&) {
  if (!alive()) return;
  // Never lowers the count: with flecha 2 the floor is 10, so 4 becomes 10 and 12 stays 12.
  global.vidas = std::max(global.vidas, 5 * global.flecha);
  if (score* s = world->create<score>(x, y)) s->user(score::points_1000);
  world->audio.play("snd_wrench", 5);
  destroy();
}

}  // namespace pelko
