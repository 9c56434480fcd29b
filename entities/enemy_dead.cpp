/*
 * Drops a sprite under its own gravity, turns it by its horizontal speed and destroys it once it
 * has fallen far enough below the camera. on_create sets the defaults, and the creator then fills
 * in picture, spin and throw speed.
 */
#include "entities/enemy_dead.h"

#include <algorithm>

#include "engine/mathx.h"
#include "engine/world.h"
#include "game/context.h"
#include "game/kind.h"
#include "game/globals.h"

namespace pelko {

PELKO_DEFINE_KIND(enemy_dead)

void enemy_dead::on_create() {
  image_index = 0;
  image_speed = 0;
  vspeed = 0.1;
  gravity = 0.2;
  direct = 1;
  depth = -20;
}

void enemy_dead::on_step() {
  swimming = level_of(*world).underwater() ? 1 : 0;
  bool water = swimming == 1;
  if (girar == 1) image_angle += (water ? -4 : -15) * pk::sign(hspeed);
  // While it still rises, gravity keeps its last value and the height test is skipped, so it goes
  // only on the way down.
  if (vspeed > 0) {
    gravity = water ? 0.03 : 0.2;
    vspeed = std::min(vspeed, water ? 0.5 : 4.0);
    if (y > world->camera.y + kGone) {
      destroy();
      return;
    }
  }
  // A throw between 1 and 2 either way settles to 1; harder throws keep going.
  if (hspeed > 1 && hspeed < 2) hspeed = 1;
  if (hspeed < -1 && hspeed > -2) hspeed = -1;
}

void enemy_dead::on_draw() {
  if (!sprite_index) return;
  world->draw.shadow(sprite_index, image_index, x, y, direct, 1, image_angle, global.shadows_obj);
  world->draw.sprite_ext(sprite_index, image_index, x, y, direct, 1, image_angle, pk::c_white,
                         image_alpha);
}

}  // namespace pelko
