#include "shell/logo.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "shell/globals.h"

namespace pelko {

PK_DEFINE_KIND(logo)
PK_DEFINE_KIND(title_simple)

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
  d.color = pk::c_white;
  d.halign = pk::HAlign::left;
}

void title_simple::on_create() {
  // The main menu, once it exists, is the title; this one steps aside.
  if (pk::KindRegistry::get().by_name("modo_creacion")) {
    destroy();
    return;
  }
  sprite_index = world->assets.sprite("spr_logo");
  image_speed = 0;
}

void title_simple::on_step() {
  blink += 1;
  if (!world->input.pressed(pk::vk::enter) || world->scene_change_pending()) return;
  world->goto_scene(global.levelguardabot.empty() ? "rm_editor" : "rm_guardabot_play");
}

void title_simple::on_draw() {
  pk::Draw& d = world->draw;
  d.shadow(sprite_index, 0, x, y, 1, 1, 0, 0.35);
  d.sprite(sprite_index, 0, x, y);
  d.font = global.font;
  d.halign = pk::HAlign::center;
  d.valign = pk::VAlign::top;
  d.color = pk::c_white;
  if (std::fmod(blink, 60) < 40) d.text(x, y + 56, "Press Enter");
  d.color = 0x9aa4c8;
  d.text(x, y + 90,
         global.levelguardabot.empty() ? "Build a level in the editor"
                                       : "Play " + global.levelguardabot);
  d.color = pk::c_white;
  d.halign = pk::HAlign::left;
}

}  // namespace pelko
