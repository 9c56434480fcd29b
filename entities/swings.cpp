/*
 * Spins a picture around the player: start() sets the frame, and turn() follows him each step
 * until the angle ends it.
 */
#include "entities/swings.h"

#include "engine/world.h"
#include "game/globals.h"
#include "game/sounds.h"
#include "game/context.h"
#include "game/families.h"
#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(hacha)
PELKO_DEFINE_KIND(espada)

void swing::start(const char* picture, double level) {
  set_sprite(picture);
  image_speed = 0;
  image_index = level;
  image_angle = 0;
  world->audio.play(snd::bump, 5);
}

void swing::turn(double reach, bool past) {
  if (const playerparent* p = level_of(*world).player()) {
    x = p->x;
    y = p->y + reach;
  }
  image_angle += kTurn;
  // At 20 a step, the axe goes on step 18 at 360, the sword on step 19 at 380.
  if (past ? image_angle > 360 : image_angle >= 360) destroy();
}

void hacha::on_create() {
  start("spr_hacha", global.lenar);
  if (const playerparent* p = level_of(*world).player()) {
    x = p->x;
    y = p->y;
  }
}

void espada::on_create() { start("spr_espada", global.ataque); }

}  // namespace pelko
