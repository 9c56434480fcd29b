#include "terrain/gates.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "terrain/families.h"

namespace pelko {

PK_DEFINE_KIND(onewaygate_left)
PK_DEFINE_KIND(onewaygate_right)
PK_DEFINE_KIND(onewaygate_top)

void onewaygate_left::on_create() {
  set_sprite("spr_onewaygate_left");
  image_speed = 0.15;
}

void onewaygate_right::on_create() {
  set_sprite("spr_onewaygate_right");
  image_speed = 0.1;
}

void onewaygate_top::on_create() {
  set_sprite("spr_onewaygate_top");
  image_speed = 0.1;
  if (solidtop* t = world->create<solidtop>(x - 16, y - 16)) {
    t->mask_index = world->assets.sprite("spr_block_mask");
    t->image_xscale = 2;
    t->visible = false;
    mytop = t->id;
  }
}

void onewaygate_top::on_destroy() {
  if (pk::Instance* t = world->find_any(mytop)) t->destroy();
  mytop = 0;
}

}  // namespace pelko
