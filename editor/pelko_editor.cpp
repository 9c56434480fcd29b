/*
 * Shows the start marker, picking its sprite each step and drawing it with a shadow at a whole x.
 */
#include "editor/pelko_editor.h"

#include <cmath>

#include "editor/common.h"
#include "editor/cursor.h"
#include "editor/panels.h"
#include "engine/assets.h"
#include "player/forms.h"
#include "game/globals.h"

namespace pelko {

PK_DEFINE_KIND(pelko_editor)

void pelko_editor::on_create() {
  sprite_index = marker_sprite(world->assets, false);
  mask_index = small_mask(world->assets);
  image_index = 0;
  image_speed = 0;
  direct = 1;
}

void pelko_editor::on_step() {
  const cursor* c = editor_cursor(*world);
  const erase* e = erase_button(*world);
  bool crouch = false;
  if (c && e && e->active == 1) {
    pk::Box b = box();
    pk::Box cb = c->box();
    // Crouches while the erase tool is on and the cursor's box crosses the marker's bottom row:
    // with b.b at 100 the cursor must span 99, so one that ends at 98 misses. Sides that merely
    // touch don't count.
    crouch = b.valid && cb.valid && cb.l < b.r && b.l < cb.r && cb.t <= b.b - 1 && cb.b >= b.b - 1;
  }
  sprite_index = marker_sprite(world->assets, crouch);
}

void pelko_editor::on_draw() {
  pk::Draw& d = world->draw;
  double rx = std::round(x.get());
  d.shadow(sprite_index, image_index, rx, y, direct, 1, 0, global.shadows_obj);
  d.sprite_ext(sprite_index, image_index, rx, y, direct, 1, 0, pk::c_white, image_alpha);
}

}  // namespace pelko
