/*
 * Draws the still logo with its shadow, then a star and a centred line of text at offsets from the
 * same point.
 */
#include "shell/logo.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "game/globals.h"

namespace pelko {

PK_DEFINE_KIND(logo)

void logo::on_create() {
  sprite_index = world->assets.sprite("spr_logo");
  image_speed = 0;
}

void logo::on_draw() {
  pk::Draw& d = world->draw;
  d.shadow(sprite_index, 0, x, y, 1, 1, 0, 0.35);
  d.sprite(sprite_index, 0, x, y);
  d.sprite(world->assets.sprite("spr_logo_star"), 0, x + 64, y - 20);
  d.font = global.font;
  d.halign = pk::HAlign::center;
  d.valign = pk::VAlign::top;
  d.color = 0x9aa4c8;
  d.text(x, y + 34, "Build it. Play it.");
  // world->draw is shared with other drawing code, so white and left are put back.
  d.color = pk::c_white;
  d.halign = pk::HAlign::left;
}

}  // namespace pelko
