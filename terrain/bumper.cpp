/*
 * Runs a bumper that throws the player off and swells as it does so. A touch moves `ready` from 0
 * to 1, and the step handler then carries it through 2 back to 0 while `scale` rises and falls.
 * Touches count only at 0, so the swelling also spaces out the hits. The blink runs apart from
 * this on its own timer.
 */
#include "terrain/bumper.h"

#include <cmath>

#include "engine/mathx.h"
#include "engine/world.h"
#include "game/globals.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"

#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(bumper, .stored = "obj_bumper")

void bumper::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&bumper::touch_player);
}

void bumper::on_create() {
  set_sprite("spr_bumper");
  image_speed = 0;
  image_index = 0;
  alarm[t_blink] = 120;
}

void bumper::on_timer(int slot) {
  if (slot != t_blink) return;
  // A short blink now and then.
  if (int(image_index) == 0) {
    image_index = 1;
    alarm[t_blink] = 10;
  } else {
    image_index = 0;
    // The random extra keeps bumpers made on the same frame from blinking in step.
    alarm[t_blink] = 120 + int(world->rng.random(120));
  }
}

void bumper::on_step() {
  depth = -7;
  if (ready == 1) {
    scale += 0.05;
    if (scale > 1.2) ready = 2;
  } else if (ready == 2) {
    scale -= 0.05;
    if (scale < 1) {
      // Set to exactly 1 so that rounding left by the 0.05 steps does not build up over hits.
      scale = 1;
      ready = 0;
    }
  }
}

bool bumper::at_rest() const { return !level_of(*world).editing() && ready == 0 && depth == -7; }

void bumper::touch_player(pk::Instance& other) {
  if (ready != 0) return;
  ready = 1;
  world->audio.play("snd_bumper", 5);
  // Aims at a point 16 px below the player's origin; straight to the right gives hspeed 3,
  // straight overhead about 0.
  double dir = pk::point_direction(x, y, other.x, other.y + 16);
  other.hspeed = 3 * pk::dcos(dir);
  if (other.y + 16 < y - 12) {
    // From above: a full bounce.
    other.user(playerparent::bounce);
    // Set after the bounce handler so that this speed is the one that stands.
    other.vspeed = level_of(*world).underwater() ? -2.125 : -5;
  } else {
    other.vspeed = -other.vspeed;
  }
}

void bumper::on_draw() {
  pk::Draw& d = world->draw;
  bool swell = ready != 0;
  double frame = swell ? 2 : image_index, s = swell ? scale : 1;
  d.shadow(sprite_index, frame, x, y, s, s, 0, global.shadows_obj);
  d.sprite_ext(sprite_index, frame, x, y, s, s, 0, pk::c_white, image_alpha);
}

}  // namespace pelko
