#include "terrain/hazards.h"

#include "engine/world.h"
#include "player/pelko.h"
#include "shell/globals.h"

namespace pelko {

PK_DEFINE_KIND(hurtsolid)
PK_DEFINE_KIND(fillwater)

void hurtsolid::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<pelko>(&hurtsolid::touch_player);
}

void hurtsolid::on_create() {
  set_sprite("spr_hurtsolid");
  image_speed = 0;
}

void hurtsolid::touch_player(pk::Instance& other) {
  if (global.brontu != 2) other.user(0);
}

void fillwater::on_create() {
  set_sprite("spr_fillwater");
  image_speed = 0;
  depth = -50;
  x = 0;
  y = -96;
  image_xscale = world->scene_width / 16;
  image_yscale = world->scene_height / 16 + 6;
}

}  // namespace pelko
