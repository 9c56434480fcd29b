/*
 * Splits a popped coin's life between two hooks: creation pays out and launches it, and the step
 * only waits for the fall to end it.
 */
#include "entities/blockcoin.h"

#include "engine/world.h"
#include "entities/score.h"
#include "game/globals.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"

namespace pelko {

PK_DEFINE_KIND(blockcoin)

void blockcoin::on_create() {
  set_sprite("spr_blockcoin");
  image_speed = 0.3;
  vspeed = -4;
  gravity = 0.2;
  depth = -1;
  global.coins += 1;
  world->audio.play("snd_coin", 4);
}

void blockcoin::on_step() {
  // The coin also passes this height while rising, so the vspeed test is needed.
  if (vspeed > 0 && y > ystart - 20) {
    double px = x, py = ystart - 20;
    if (score* s = world->create<score>(px, py)) s->user(score::first_step);
    kinds::sparkles_coin.create(*world, px, py);
    destroy();
  }
}

}  // namespace pelko
