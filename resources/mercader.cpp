/*
 * Runs the red coin hunt on two globals: colectar_coinrojas, the coins still to be found, and
 * nivel_coin, the phase. on_create scatters the first 5 coins, on_step watches for the axe, and
 * axe_touch starts the next phase once the count is 0. on_draw shows both values.
 */
#include "resources/mercader.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "entities/red_coin.h"
#include "entities/swings.h"
#include "game/globals.h"
#include "game/kind_refs.h"
#include "game/store.h"
#include "game/utility.h"
#include "player/pelko.h"
#include "resources/stations.h"

namespace pelko {

PK_DEFINE_KIND(mercader)

void mercader::scatter(int count, double half_range) {
  for (int n = 0; n < count; ++n)
    world->create<red_coin>(world->rng.range(x - half_range, x + half_range), y + 48);
}

void mercader::on_create() {
  set_sprite("spr_mercader");
  image_speed = 0.1;
  depth = 5;
  global.colectar_coinrojas = 5;
  scatter(5, 2800);
  world->create<flecha_redcoin>(x, y);
}

// The references write straight to the globals, so each rule sees what the one before it changed.
// Refilling the count stops the rest: phase 0 becomes 1 with 10 coins and goes no further. The
// last three rules refill nothing, so at stage 8 one touch in phase 3 with no coins left runs
// through 4 and 5 to stage 9.
void mercader::axe_touch() {
  double& left = global.colectar_coinrojas;
  double& phase = global.nivel_coin;
  if (left == 0 && phase == 0) {
    phase = 1;
    scatter(10, 2800);
    left = 10;
  }
  if (left == 0 && phase == 1) {
    phase = 2;
    scatter(15, 2800);
    left = 15;
  }
  if (left == 0 && phase == 2) {
    phase = 3;
    scatter(20, 4800);
    left = 20;
    global.nivel = 8;
    store_write("nivel", global.nivel);
  }
  if (global.nivel == 8 && left == 0 && phase == 3) phase = 4;
  if (global.nivel == 8 && left == 0 && phase == 4) phase = 5;
  if (global.nivel == 8 && left == 0 && phase == 5) global.nivel = 9;
  store_write("nivel_coin", phase);
}

void mercader::on_step() {
  if (world->first<pelko>()) world->create<flecha_redcoin>(x, y);
  for (const KindRef* tree : {&kinds::grinder, &kinds::grinder_talado})
    for (pk::Instance* t : tree->touching(*this)) t->destroy();
  // This fires in every frame the axe overlaps him; after a refill the repeats advance nothing
  // until the count is 0 again.
  if (world->place_meeting(*this, x, y, hacha::desc())) axe_touch();
}

void mercader::on_draw() {
  draw_self();
  pk::Draw& d = world->draw;
  d.sprite(world->assets.sprite("spr_golden_castle"), global.nivel_coin, x, y);
  d.sprite(world->assets.sprite("spr_red_coin_icon"), 0, x, y - 19);
  const pk::Font* saved = d.font;
  if (global.font) d.font = global.font;
  d.text(x + 12, y - 32, starred(global.colectar_coinrojas));
  d.font = saved;
  if (global.colectar_coinrojas == 0) {
    draw_pulsing_pointer(*world, x, y);
    if (pelko* p = world->first<pelko>()) world->create(flecha_lenar::desc(), p->x, p->y);
  }
}

}  // namespace pelko
