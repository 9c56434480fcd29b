#include "shell/key_br.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "game/globals.h"
#include "shell/scenes.h"

namespace pelko {

PK_DEFINE_KIND(key_br)

void key_br::on_create() {
  sprite_index = world->assets.sprite("spr_key_br");
  image_speed = 0;
  depth = -900;
}

void key_br::on_step() {
  x = world->camera.x + 320;
  y = world->camera.y + 94;
  pk::Input& in = world->input;
  const int grab = key_code(global.lanzar_agarrar);
  // The latch as it stood when the frame began holds the key; a tap counts
  // from the next frame on (a tap that turns it off lets go at once).
  if (global.key_br == 1) {
    image_index = 1;
    in.key_press(grab);
  } else {
    image_index = 0;
  }
  if (in.button_pressed()) {
    double px = world->camera.x + in.pointer_x(), py = world->camera.y + in.pointer_y();
    if (px > x && px < x + 64 && py > y && py < y + 64) {
      global.key_br = global.key_br == 1 ? 0 : 1;
      if (global.key_br == 0) in.key_release(grab);
    }
  }
}

void key_br::on_draw() {
  world->draw.sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, pk::c_white, 0.5);
}

}  // namespace pelko
