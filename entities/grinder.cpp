/*
 * Swaps two kinds at one spot: the tree loses vida to axe contacts, and its next step below 1
 * creates the stump and the wood before it destroys itself. The stump's alarm later creates a
 * fresh tree the same way. The tree empties the base's timer and user handlers and replaces its
 * step, so walking, hits and bumps have no effect on it.
 */
#include "entities/grinder.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "entities/pickups.h"
#include "entities/swings.h"
#include "game/families.h"
#include "game/kind_refs.h"
#include "game/globals.h"

namespace pelko {

PELKO_DEFINE_KIND(grinder, .stored = "obj_grinder", .activation = act::near_camera)
PELKO_DEFINE_KIND(grinder_talado, .stored = "obj_grinder_talado")

void grinder::contacts(pk::ContactTable& t) {
  // The base table has to be filled first, since the removals below take out entries it adds.
  Super::contacts(t);
  // The player and bumped blocks pass it by.
  t.remove(&playerparent::desc());
  if (const pk::KindDesc* b = kinds::blockparent.get()) t.remove(b);
  t.on<hacha>(&grinder::touch_axe);
}

void grinder::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, vida);
}

double grinder::stage_frame(double stage) {
  // Tested from the highest stage down, as 23 would also pass the lower tests.
  if (stage > 22) return 0;
  if (stage > 12) return 2;
  if (stage > 6) return 1;
  return 0;
}

void grinder::on_create() {
  enemyparent::on_create();
  set_sprite("spr_grinder");
  hardness = 99;
  heath = kHeath;
  vida = kVida;
  direct = 1;
  image_speed = 0;
  depth = 10;  // behind the other entities
  if (const pk::KindDesc* c = kinds::cursor1.get())
    if (world->place_meeting(*this, x, y, *c)) destroy();
}

// Each contact with lenar at 5 takes 2, so 150 of them bring 300 down to 0.
void grinder::touch_axe(pk::Instance&) { vida -= 1 + 0.2 * global.lenar; }

void grinder::on_step() {
  if (vida < 1) {
    world->audio.play("snd_break", 5);
    world->create<grinder_talado>(x, y);
    world->create<lena>(x, y);
    destroy();
    return;
  }
  image_index = stage_frame(global.nivel);
}

void grinder::on_draw() {
  const pk::Camera& c = world->camera;
  if (x < c.x - 160 || x > c.x + c.w + 160 || y < c.y || y > c.y + c.h + 300) return;
  pk::Draw& d = world->draw;
  if (sprite_index) {
    d.shadow(sprite_index, image_index, x, y, 1, 1, 0, global.shadows_obj);
    d.sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, image_blend, image_alpha);
  }
  // A full vida of 300 draws the bar at scale 1, and 150 draws it at 0.5.
  if (const pk::Sprite* bar = world->assets.find_sprite("spr_grinder_bar"))
    d.sprite_ext(bar, 1, x - 20, y - 80, 50 * vida / 15000, 1, 0, pk::c_white, 1);
}

void grinder_talado::on_create() {
  set_sprite("spr_grinder_talado");
  image_speed = 0.4;
  depth = -7;
  // Within 100 pixels of the nearest such instance the stump goes before its alarm is set, so no
  // tree grows back there.
  if (const pk::KindDesc* st = kinds::up_ataque.get())
    if (pk::Instance* s = world->nearest(x, y, *st))
      if (std::hypot(s->x - x, s->y - y) < 100) {
        destroy();
        return;
      }
  alarm[0] = kRegrow;
}

void grinder_talado::on_timer(int slot) {
  if (slot != 0) return;
  world->create<grinder>(x, y);
  destroy();
}

void grinder_talado::on_step() {
  depth = -7;
  image_angle = 0;
  // vida starts at 0 and the test is strict, so a new stump stays.
  if (vida < 0) destroy();
}

void grinder_talado::on_draw() {
  if (!sprite_index) return;
  world->draw.shadow(sprite_index, image_index, x, y, 1, 1, 0, global.shadows_obj);
  world->draw.sprite(sprite_index, image_index, x, y);
}

}  // namespace pelko
