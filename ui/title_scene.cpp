#include "ui/title_scene.h"

#include <cstdio>

#include "engine/assets.h"
#include "engine/world.h"
#include "shell/globals.h"
#include "shell/persistent.h"
#include "level/sounds.h"
#include "storage/controls.h"
#include "storage/level_file.h"
#include "level/sounds.h"
#include "ui/title_menu.h"

namespace pelko {

PK_DEFINE_KIND(arrow_big)
PK_DEFINE_KIND(button_start)
PK_DEFINE_KIND(button_back)
PK_DEFINE_KIND(button_home)
PK_DEFINE_KIND(exit_button)

namespace {
constexpr const char* kEditorTracks[] = {
    "editor_overworld", "editor_underground", "editor_underwater", "editor_castle",
    "editor_ghost",     "editor_airship",     "editor_sky",        "editor_forest",
    "editor_snow",      "editor_desert"};

// Ground frames: open above with earth on the other sides, and all earth.
constexpr double kTopFrame = 21, kFillFrame = 43;

bool on_phone(const pk::World& w) {
  const persistent* p = w.first<persistent>();
  return p && p->modo_android == 1;
}
}  // namespace

void stop_editor_music(pk::World& w) {
  for (const char* t : kEditorTracks) w.audio.stop(t);
}

void title_scene_start(pk::World& w) {
  if (!w.audio.is_playing(snd::title))
    w.audio.play(snd::title, snd::music_priority, true);
  // A strip of ground across the bottom: grass on top, earth below.
  if (const pk::KindDesc* g = pk::KindRegistry::get().by_name("ground"))
    for (double gx = 0; gx < 384; gx += 16)
      for (double gy = 176; gy < 216; gy += 16)
        if (pk::Instance* t = w.create(*g, gx, gy)) {
          t->image_index = gy == 176 ? kTopFrame : kFillFrame;
          t->image_speed = 0;
        }
  if (list_levels(global.directorio).empty())
    install_sample_level(w.assets.dir(), global.directorio);
}

// --- arrow_big -------------------------------------------------------------

void arrow_big::on_create() {
  sprite_index = world->assets.sprite("spr_arrow_big");
  image_speed = 0;
  depth = 10;
}

void arrow_big::on_step() {
  image_index = world->backgrounds[0].picture == "bg_snow" ? 1 : 0;
  walk_ += 0.15;
}

void arrow_big::on_draw() {
  pk::Draw& d = world->draw;
  draw_self();
  if (world->scene_name != "rm_title") return;
  const pk::Assets& a = world->assets;
  double cx = world->camera.x, cy = world->camera.y;
  d.sprite(a.sprite("spr_title_logo"), on_phone(*world) ? 1 : 0, cx + 172, cy + 90);
  const pk::Sprite* p = a.sprite(jugador);
  d.sprite_ext(p, walk_, cx + 75, cy + 147, 1, 1, 0, pk::c_black, global.shadows_obj);
  d.sprite(p, walk_, cx + 72, cy + 144);
}

// --- button_start ----------------------------------------------------------

void button_start::on_create() {
  global.pelkostart = 0;
  sprite_index = world->assets.sprite("spr_button_start");
  image_speed = 0;
  to_view(*this, 4, 4);
}

void button_start::on_step() {
  if (pressed_on(*this)) world->audio.play(snd::inventory);
}

void button_start::on_draw() {
  pk::Draw& d = world->draw;
  draw_self();
  double cx = world->camera.x, cy = world->camera.y;
  d.sprite(world->assets.sprite("spr_hud_face"), global.jugador, cx + 10, cy + 9);
  char n[16];
  std::snprintf(n, sizeof n, "%02d", int(global.lives));
  d.text_font(global.time_digits_white, cx + 42, cy + 16, n);
}

// --- button_back -----------------------------------------------------------

void button_back::on_create() {
  sprite_index = world->assets.sprite("spr_button_back");
  image_speed = 0;
  to_view(*this, 8, 186);
}

void button_back::on_step() {
  if (!visible || !pressed_on(*this) || world->scene_change_pending()) return;
  world->audio.play(snd::inventory);
  init_globals();
  world->goto_scene("rm_title");
}

// --- button_home -----------------------------------------------------------

void button_home::on_create() {
  depth = -16;
  sprite_index = world->assets.sprite("spr_button_home");
  image_speed = 0;
  press = 1;
  to_view(*this, 211, 139);
}

void button_home::on_step() {
  selected = pointer_on(*this) ? 1 : 0;
  if (press != 1 || !pressed_on(*this) || world->first<about_panel>() ||
      world->scene_change_pending())
    return;
  global.lives = 0;
  if (world->scene_name == "rm_editor") stop_editor_music(*world);
  if (world->scene_name == "rm_title") world->audio.stop(snd::title);
  world->goto_scene("rm_guardabot");
}

void button_home::on_timer(int slot) {
  if (slot == 0) press = 1;
}

void button_home::on_draw() {
  draw_self();
  if (selected == 1) world->draw.sprite(world->assets.sprite("spr_button_home_hl"), 0, x, y);
}

// --- exit_button -----------------------------------------------------------

void exit_button::on_create() {
  depth = -16;
  sprite_index = world->assets.sprite("spr_exit_button");
  image_speed = 0;
  to_view(*this, 356, 186);
}

void exit_button::on_step() {
  if (!pressed_on(*this) || world->scene_change_pending()) return;
  world->audio.play(snd::inventory);
  init_globals();
  stop_editor_music(*world);
  world->goto_scene("rm_title");
}

}  // namespace pelko
