/*
 * Draws four short effects. Two follow the player by reading his position each step; the cap puff
 * is given no motion here and the rotten marker drifts upward. Three end with their animation, the
 * marker by its alarm.
 */
#include "entities/item_effects.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "game/kind.h"
#include "game/context.h"
#include "game/families.h"

namespace pelko {

PELKO_DEFINE_KIND(smoke_cap)
PELKO_DEFINE_KIND(cap_pelko)
PELKO_DEFINE_KIND(pelko_transform2)
PELKO_DEFINE_KIND(rotten_signal)

void smoke_cap::on_create() {
  set_sprite("spr_smoke_cap");
  image_speed = 0.3;
  depth = -12;
}

void cap_pelko::on_create() {
  set_sprite("spr_cap_pelko");
  image_speed = 0.4;
  depth = -12;
}

// Over the head, sinking onto it as it flips.
void cap_pelko::on_step() {
  if (const playerparent* p = level_of(*world).player()) {
    x = p->x - 8;
    y = p->y + 4 + 4 * turns_;
  }
}

// The animation plays twice: the first end moves the cap 4 px lower, the second destroys it.
void cap_pelko::on_animation_end() {
  if (++turns_ >= 2) destroy();
}

void pelko_transform2::on_create() {
  set_sprite("spr_pelko_transform2");
  image_speed = 0.25;
  depth = -12;
}

void pelko_transform2::on_step() {
  if (const playerparent* p = level_of(*world).player()) {
    x = p->x;
    y = p->y;
  }
}

void pelko_transform2::on_draw() {
  draw_self();
  // The item itself fades at the player's middle as the sparkles close in.
  if (const pk::Sprite* s = world->assets.find_sprite(picture)) {
    // Fades from 1 at frame 0 through 0.5 at frame 3 to nothing from frame 6 on.
    double a = 1 - image_index / 6.0;
    if (a > 0) world->draw.sprite_ext(s, 0, x - 8, y + 8, 1, 1, 0, pk::c_white, a);
  }
}

void rotten_signal::on_create() {
  set_sprite("spr_rotten_signal");
  image_speed = 0.2;
  vspeed = -0.25;
  depth = -12;
  // 48 steps at 0.25 px lift it 12 px.
  alarm[slot_end] = kLife;
}

void rotten_signal::on_timer(int slot) {
  if (slot == slot_end) destroy();
}

}  // namespace pelko
