#include "entities/fireflower.h"

#include "engine/world.h"
#include "game/contents.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(fireflower, .stored = "obj_fireflower", .contents = {2, pic::fireflower},
                  .charge = {PELKO_RESOURCE(fuego_azul), 3}, .activation = act::near_camera)

void fireflower::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, heath, obj_generador, wings);
}

void fireflower::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&fireflower::touch_player);
  on_chasers(t, &fireflower::touch_chaser);
}

void fireflower::on_create() {
  set_sprite(pic::fireflower);
  image_speed = 0.15;
  heath = 10;
}

void fireflower::on_step() {
  physics_step();
  if (gravity == 0) hspeed = slow_down(hspeed);  // standing, it comes to a stop
}

// A chaser standing in the flower and the flower wear each other down; the
// flower is never removed for it.
void fireflower::touch_chaser(pk::Instance& chaser) {
  double bite = kBite * global.ataque;
  wear_chaser(chaser, bite);
  heath -= bite;
}

void fireflower::on_draw() {
  if (!sprite_index) return;
  pk::Draw& d = world->draw;
  d.sprite(sprite_index, image_index, x, y);
  d.font = global.font;
  d.text(x, y - 20, number_text(heath));
  draw_item();
}

}  // namespace pelko
