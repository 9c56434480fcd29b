/*
 * Runs both turrets through one shared base that handles presses, chaser contacts and drawing. The
 * state that ties them together is image_index: a press advances it, draw_turret() shows it and
 * coin2's fire() reads it as the shot's direction. The firing timer runs independently, so a press
 * changes only where the next shot goes.
 */
#include "entities/coin.h"

#include <cmath>

#include "engine/world.h"
#include "entities/fireball.h"
#include "entities/powerupparent.h"
#include "game/context.h"
#include "game/globals.h"
#include "game/kind.h"
#include "game/kind_refs.h"

namespace pelko {

PELKO_DEFINE_KIND(coin, .stored = "obj_coin")
PELKO_DEFINE_KIND(coin2, .stored = "obj_coin2", .charge = {PELKO_RESOURCE(hierro), 3})

void turret::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  on_ref(t, kinds::rumbo_chase, &turret::touch_chaser);
}

// A press on the turret turns it to the next direction, round and round.
void turret::on_step() {
  const pk::Input& in = world->input;
  if (!in.button_pressed()) return;
  // Adding the camera position makes the pointer comparable with the bounding box.
  double px = in.pointer_x() + world->camera.x, py = in.pointer_y() + world->camera.y;
  if (px < bbox_left() || px > bbox_right() || py < bbox_top() || py > bbox_bottom()) return;
  int n = image_number();
  // An animated turret can stand between frames, so the fraction is dropped first: with 4 frames,
  // 1.6 becomes 2, and 3.6 becomes 4 and wraps to 0.
  image_index = std::floor(image_index) + 1;
  if (n > 0 && image_index >= n) image_index = 0;
}

void turret::touch_chaser(pk::Instance& chaser) {
  chaser.vspeed = kThrow;
  heath -= 1;
  if (heath < 1) destroy();
}

void turret::draw_turret(bool with_number) {
  if (!sprite_index) return;
  world->draw.shadow(sprite_index, image_index, x, y, 1, 1, 0, global.shadows_obj);
  world->draw.sprite(sprite_index, image_index, x, y);
  if (with_number) {
    world->draw.font = global.font;
    world->draw.text(x, y, number_text(image_index));
  }
}

void coin::on_create() {
  set_sprite("spr_coin");
  // Still while the level is edited; the editor sets it going on play.
  image_speed = level_of(*world).editing() ? 0 : 0.15;
  heath = 10;
}

void coin2::on_create() {
  set_sprite("spr_coin2");
  image_speed = 0;
  heath = 10;
  alarm[slot_fire] = kFirst;
}

void coin2::on_timer(int slot) {
  if (slot != slot_fire) return;
  fire();
  // Rearmed even when fire() made nothing, so the cycle goes on.
  alarm[slot_fire] = kEvery;
}

void coin2::fire() {
  struct Muzzle {
    double dx, dy;
  };
  static constexpr Muzzle kMuzzles[4] = {{22, 2}, {6, -15}, {-8, 2}, {6, 15}};
  double f = image_index;
  // Checked before the cast, since f indexes the four-entry table: 1.5 or 4 gives no shot.
  if (f != std::floor(f) || f < 0 || f > 3) return;
  const Muzzle& m = kMuzzles[int(f)];
  if (fireballx* s = world->create<fireballx>(x + m.dx, y + m.dy)) s->dir = f;
}

}  // namespace pelko
