/*
 * Wears coins down through axe contacts and guides the player to the nearest one. A coin's vida
 * drives the rest: touch_axe() lowers it, on_step() derives the frame from it and on_draw() prints
 * that frame. The sparkle and the arrow are short-lived helpers that end by their own timers.
 */
#include "entities/red_coin.h"

#include <cmath>

#include "engine/mathx.h"
#include "engine/world.h"
#include "entities/powerupparent.h"
#include "entities/swings.h"
#include "game/context.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"
#include "game/kind_refs.h"
#include "game/sounds.h"

namespace pelko {

PELKO_DEFINE_KIND(red_coin)
PELKO_DEFINE_KIND(redcoin_adorno)
PELKO_DEFINE_KIND(flecha_redcoin)

void red_coin::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  // Ground tiles are built in a folder above this one.
  if (const pk::KindDesc* g = kinds::ground.get())
    t.set(g, [](pk::Instance& s, pk::Instance& o) { static_cast<red_coin&>(s).touch_ground(o); });
  t.on<hacha>(&red_coin::touch_axe);
}

void red_coin::on_create() {
  set_sprite("spr_red_coin");
  vida = 100;
  image_index = 0;
  image_speed = 0;
}

void red_coin::on_step() {
  // vida 99 gives frame 9.9, written as "9.90". At 0 the coin still stands, so from 100 it goes
  // after the 101st axe contact.
  image_index = vida / 10;
  if (vida < 0) destroy();
}

void red_coin::touch_axe(pk::Instance&) {
  vida -= 1;
  if (!world->any(redcoin_adorno::desc())) world->create<redcoin_adorno>(x, y);
}

void red_coin::on_destroy() {
  world->audio.play(snd::correct, 5);
  global.colectar_coinrojas -= 1;
}

void red_coin::on_draw() {
  draw_self();
  world->draw.font = global.font;
  world->draw.text(x, y - 30, number_text(image_index));
}

void redcoin_adorno::on_create() {
  set_sprite("spr_redcoin_adorno");
  image_index = 0;
  image_speed = 0;
  gravity = 1;
  vspeed = -10;
  hspeed = double(world->rng.irange(-3, 3));
  // A start of -10 against gravity 1 rises for about ten steps, so 19 leaves time to fall back.
  alarm[slot_end] = 19;
  world->audio.play(snd::correct, 5);
}

void redcoin_adorno::on_timer(int slot) {
  if (slot == slot_end) destroy();
}

void flecha_redcoin::on_create() {
  set_sprite("spr_flecha_redcoin");
  depth = -1000;
  alarm[slot_end] = 3;
}

void flecha_redcoin::on_timer(int slot) {
  if (slot == slot_end) destroy();
}

void flecha_redcoin::on_step() {
  // The arrow moves onto the player first, since the search and the angle are both measured from
  // x, y.
  if (const playerparent* p = level_of(*world).player()) {
    x = p->x;
    y = p->y;
  }
  const pk::Instance* target = world->nearest(x, y, red_coin::desc());
  if (!target && kinds::mercader.get()) target = world->nearest(x, y, *kinds::mercader.get());
  // With no target the last angle stays.
  if (target) image_angle = pk::point_direction(x, y, target->x, target->y);
}

}  // namespace pelko
