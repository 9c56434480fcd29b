/*
 * Runs a breakable barrier that damages what touches it. A companion of kind solid does the
 * blocking and is moved along with the instance at each step, while the contact handlers hurt the
 * player or trade health with chasers. Contacts only lower heath; on_step() is where the barrier
 * finds it has run out and goes.
 */
#include "entities/pinchos.h"

#include <cmath>
#include <cstdio>

#include "engine/world.h"
#include "game/kind.h"
#include "entities/enemyparent.h"
#include "entities/rumbo_chase.h"
#include "game/store.h"
#include "game/globals.h"
#include "game/families.h"

namespace pelko {

PELKO_DEFINE_KIND(pinchos, .stored = "obj_pinchos", .charge = {PELKO_RESOURCE(smile), 3},
                  .activation = act::near_camera | act::kept_in_pause)

void pinchos::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&pinchos::touch_player);
  t.on<rumbo_chase>(&pinchos::touch_chaser);
  t.on<rumbo_chase_boss2>(&pinchos::touch_boss2);
}

void pinchos::on_create() {
  set_sprite("spr_pinchos");
  heath = 10;
  image_speed = 0.02;
  wall_.make(*this, solid::desc());
}

void pinchos::on_destroy() { wall_.remove(*this); }

void pinchos::on_step() {
  wall_.move_to(*this, bbox_left() + 1, y + 1);
  // From 10, it goes at the tenth rumbo_chase contact or at the fourth rumbo_chase_boss2 contact:
  // 7, 4, 1, -2.
  if (heath < 1) destroy();
}

void pinchos::touch_player(pk::Instance& p) { p.user(playerparent::hurt); }

void pinchos::touch_chaser(pk::Instance& c) {
  // With ataque 5 a contact costs the chaser 1.5; its defeat is left to the chaser's own step.
  static_cast<enemyparent&>(c).heath -= 0.3 * global.ataque;
  heath -= 1;
}

void pinchos::touch_boss2(pk::Instance& b) {
  static_cast<enemyparent&>(b).heath -= 0.3 * global.ataque;
  heath -= 3;
}

void pinchos::on_draw() {
  if (!sprite_index) return;
  pk::Draw& d = world->draw;
  d.shadow(sprite_index, image_index, std::round(double(x)), std::round(double(y)), 1, 1, 0,
           global.shadows_obj);
  d.sprite_ext(sprite_index, image_index, std::round(double(x)), std::round(double(y)), 1, 1, 0,
               image_blend, image_alpha);
  d.sprite(sprite_index, image_index, x, y);
  if (heath < 10) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", heath);
    d.font = global.font;
    d.text(x, y, text);
  }
}

}  // namespace pelko
