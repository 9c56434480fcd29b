#include "level/reserveitem.h"

#include <cmath>

#include "engine/world.h"
#include "game/contents.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(reserveitem)

void reserveitem::contacts(pk::ContactTable& t) { t.on<playerparent>(&reserveitem::caught); }

// The manager makes it while the global still holds the code, and clears
// the global once it stands.
void reserveitem::on_create() {
  code = global.reserveitem;
  const std::string picture = code_to_picture(code);
  if (picture.empty()) {
    destroy();
    return;
  }
  set_sprite(picture.c_str());
  image_speed = 0;
  image_index = 0;
  depth = -40;
  fallen = y - world->camera.y;
  world->audio.play("snd_reserve_drop", 5);
}

void reserveitem::on_step() {
  fallen += kFall;
  x = world->camera.x + kColumn;
  y = world->camera.y + fallen;
  ++ticks;
  visible = (int(ticks) / kBlink) % 2 == 0;
  if (y > world->camera.y + world->camera.h + 16) destroy();
}

void reserveitem::on_draw() {
  if (!sprite_index) return;
  pk::Draw& d = world->draw;
  d.shadow(sprite_index, 0, std::round(x), std::round(y), 1, 1, 0, global.shadows_obj);
  d.sprite(sprite_index, 0, std::round(x), std::round(y));
}

// Caught, it becomes the item where it is, and the item meets the player
// as any item would.
void reserveitem::caught(pk::Instance&) {
  if (!alive()) return;
  if (sprite_index) picture_to_instance(*world, x, y, sprite_index.get()->name);
  destroy();
}

}  // namespace pelko
