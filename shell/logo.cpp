#include "shell/logo.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/world.h"
#include "game/kind_refs.h"
#include "game/globals.h"
#include "storage/level_file.h"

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
  if (kinds::modo_creacion) {
    destroy();
    return;
  }
  sprite_index = world->assets.sprite("spr_logo");
  image_speed = 0;
  level = global.levelguardabot;
  if (level.empty()) {
    // A folder with no level at all gets the sample level the game ships.
    std::vector<std::string> names = list_levels(global.directorio);
    if (names.empty() && install_sample_level(world->assets.dir(), global.directorio))
      names = list_levels(global.directorio);
    if (!names.empty()) level = names.front();
  }
}

bool install_sample_level(const std::string& assets_dir, const std::string& folder) {
  if (assets_dir.empty()) return false;
  std::optional<std::string> bytes = pk::read_file(assets_dir + "/levels/demo.sav");
  if (!bytes) return false;
  if (!pk::dir_exists(folder)) pk::dir_create(folder);
  return pk::write_file_atomic(folder + "demo.sav", *bytes);
}

void title_simple::on_step() {
  blink += 1;
  if (!world->input.pressed(pk::vk::enter) || world->scene_change_pending()) return;
  if (level.empty()) {
    world->goto_scene("rm_editor");
  } else {
    global.levelguardabot = level;
    world->goto_scene("rm_guardabot_play");
  }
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
  d.text(x, y + 90, level.empty() ? "Build a level in the editor" : "Play " + level);
  d.color = pk::c_white;
  d.halign = pk::HAlign::left;
}

}  // namespace pelko
