#include "shell/inhibidor_vk.h"

#include "engine/assets.h"
#include "engine/world.h"

namespace pelko {

PK_DEFINE_KIND(inhibidor_vk)

// The mask spans x 0..130 and y 80..215 of the screen (origin 47 rows down),
// which covers the direction pad of either style.
void inhibidor_vk::on_create() {
  visible = false;
  sprite_index = world->assets.sprite("spr_inhibidor_vk");
  image_speed = 0;
  follow_camera();
}

void inhibidor_vk::on_begin_step() { follow_camera(); }

void inhibidor_vk::follow_camera() {
  x = world->camera.x;
  y = world->camera.y + 127;
}

}  // namespace pelko
