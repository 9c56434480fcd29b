/*
 * Flies an arrow at a fixed height and charges for it one alarm after creation, destroying it if
 * the wood is short. Any change of hspeed during the physics step makes it burst. The stationary
 * shot derives from it but replaces step and timer, so it neither moves nor pays.
 */
#include "entities/fireball.h"

#include "engine/world.h"
#include "game/globals.h"
#include "game/sounds.h"
#include "game/store.h"
#include "game/utility.h"
#include "game/families.h"
#include "game/kind.h"
#include "game/kind_refs.h"

namespace pelko {

PELKO_DEFINE_KIND(fireball)
PELKO_DEFINE_KIND(fireballx)
PELKO_DEFINE_KIND(PICO)

int fireball::in_flight(const pk::World& w) {
  int n = 0;
  // The exact descriptor is compared because fireballx derives from fireball and must not count.
  for (const pk::Instance* i : w.all(fireball::desc()))
    if (&i->kind() == &fireball::desc()) ++n;
  return n;
}

void fireball::on_create() {
  set_sprite("spr_fireball");
  // The store gets the wood as it is before the arrow is paid for.
  store_write({{"lenar", global.lenar}, {"madera", global.madera}});
  world->audio.play(snd::fireball, 5);
  image_speed = 0.15;
  alarm[slot_pay] = 1;
}

void fireball::on_timer(int slot) {
  if (slot != slot_pay) return;
  // With 3 wood the arrow flies and leaves 0; with 2 it is destroyed and nothing is taken.
  if (global.madera > 2)
    global.madera -= kCost;
  else
    destroy();
}

void fireball::on_step() {
  image_xscale = hspeed / 6;
  image_index = global.flecha;
  y = ystart;
  double before = hspeed;
  physics_step();
  if (hspeed != before) user(burst);
  if (alive() && outside_view(*this)) destroy();
}

void fireball::on_user(int n) {
  if (n == burst) {
    world->audio.play(snd::bump, 5);
    kinds::smoke.create(*world, x - 8, y);
    destroy();
    return;
  }
  Super::on_user(n);
}

void fireballx::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  if (const pk::KindDesc* blocks = kinds::blockparent.get()) t.remove(blocks);  // it never moves
  t.on<solid>(&fireballx::touch_solid_wall);
}

void fireballx::on_create() {
  set_sprite("spr_fireballx");
  image_speed = 0.15;
  // This is the same slot 0 the arrow pays on, so the on_timer override must not call the base
  // one.
  alarm[slot_end] = kLife;
}

void fireballx::on_timer(int slot) {
  if (slot == slot_end) destroy();
}

void PICO::on_create() {
  set_sprite("spr_pico");
  image_angle = 0;
  world->audio.play(snd::bump, 5);
}

void PICO::on_step() {
  image_angle += kTurn;
  // At 30 degrees a step from 0, it goes on the twelfth step.
  if (image_angle >= 360) destroy();
}

}  // namespace pelko
