/*
 * Pays resources into the global counts and the store. Each ordinary pickup supplies a Grant, from
 * which the shared code takes the picture at creation and the amount and sound at the touch that
 * destroys it. Wood stands apart: it is counted at creation, and a touch only starts its removal
 * timer.
 */
#include "entities/pickups.h"

#include <cstdio>

#include "engine/world.h"
#include "game/globals.h"
#include "game/kind.h"
#include "game/sounds.h"
#include "game/store.h"
#include "game/families.h"

namespace pelko {

PELKO_DEFINE_KIND(smile)
PELKO_DEFINE_KIND(piedra)
PELKO_DEFINE_KIND(hierro)
PELKO_DEFINE_KIND(acero)
PELKO_DEFINE_KIND(oro)
PELKO_DEFINE_KIND(rubi)
PELKO_DEFINE_KIND(diama)
PELKO_DEFINE_KIND(fuego_rojo)
PELKO_DEFINE_KIND(fuego_verde)
PELKO_DEFINE_KIND(fuego_azul)
PELKO_DEFINE_KIND(lena)

#define PELKO_GRANT_(Name, res, amount, chime)                                       \
  const pickup::Grant& Name::grant() const {                                          \
    static const Grant g{PELKO_RESOURCE(res), amount, chime, "spr_" #Name};          \
    return g;                                                                         \
  }
PELKO_GRANT_(smile, smile, 1, true)
PELKO_GRANT_(piedra, piedra, 3, true)
PELKO_GRANT_(hierro, hierro, 3, true)
PELKO_GRANT_(acero, acero, 3, false)
PELKO_GRANT_(oro, oro, 3, true)
PELKO_GRANT_(rubi, rubi, 3, true)
PELKO_GRANT_(diama, diamante, 3, true)
PELKO_GRANT_(fuego_rojo, fuego_rojo, 3, true)
PELKO_GRANT_(fuego_verde, fuego_azul, 3, true)  // green fire pays in blue
PELKO_GRANT_(fuego_azul, fuego_azul, 3, true)
#undef PELKO_GRANT_

void grant_resource(const Resource& r, double amount) {
  // The resource names its count by a member pointer, so one function serves them all. The
  // addition comes first so that the store gets the new total: 5 plus 3 is written as 8.
  global.*r.value += amount;
  store_write(r.key, global.*r.value);
}

void pickup::contacts(pk::ContactTable& t) { t.on<playerparent>(&pickup::touch_player); }

void pickup::on_create() {
  // grant() is virtual, so this belongs in on_create and would not work from the base constructor.
  set_sprite(grant().picture);
  image_speed = 0.1;
  if (is<smile>()) {
    world->audio.play(snd::correct, 5);
    y -= 15;
  }
}

void pickup::touch_player(pk::Instance&) {
  const Grant& g = grant();
  grant_resource(g.resource, g.amount);
  if (g.chime) world->audio.play(snd::correct, 5);
  destroy();
}

void lena::contacts(pk::ContactTable& t) { t.on<playerparent>(&lena::touch_player); }

void lena::on_create() {
  set_sprite("spr_lena");
  image_speed = 0.1;
  global.madera += 1;
  store_write({{"lenar", global.lenar}, {"madera", global.madera}});
}

// Only a touch sets this alarm here, so untouched wood stays. The count is written again with
// whatever it has become since creation.
void lena::on_timer(int slot) {
  if (slot != slot_gone) return;
  store_write("madera", global.madera);
  destroy();
}

}  // namespace pelko
