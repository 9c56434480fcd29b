/*
 * Sets up the title scene and runs its sign and the navigation buttons that lead between title,
 * editor and browser. title_scene_start starts the music, lays the ground strip and makes sure
 * there is a level to play. The buttons share one pattern: they place themselves in the view on
 * creation, and a press in their step is ignored while a scene change is pending, otherwise it
 * resets state, stops music where needed and requests the next scene.
 */
#include "ui/title_scene.h"

#include <cstdio>

#include "engine/assets.h"
#include "engine/world.h"
#include "game/globals.h"
#include "editor/toggle.h"
#include "game/context.h"
#include "game/families.h"
#include "player/forms.h"
#include "terrain/ground.h"
#include "game/sounds.h"
#include "storage/controls.h"
#include "storage/level_file.h"
#include "game/sounds.h"
#include "ui/title_menu.h"

namespace pelko {

PK_DEFINE_KIND(arrow_big)
PK_DEFINE_KIND(button_start)
PK_DEFINE_KIND(button_back)
PK_DEFINE_KIND(button_home)
PK_DEFINE_KIND(exit_button)

namespace {

// Ground frames: open above with earth on the other sides, and all earth.
constexpr double kTopFrame = 21, kFillFrame = 43;

}  // namespace

void stop_editor_music(pk::World& w) {
  // The tune's name is held by this button, so with no such button, or an empty name, nothing is
  // stopped.
  if (const creator_jugar_editar* b = w.first<creator_jugar_editar>())
    if (!b->music_editor.empty()) w.audio.stop(b->music_editor);
}

void title_scene_start(pk::World& w) {
  // A title tune that is already playing carries on instead of starting over.
  if (!w.audio.is_playing(snd::title))
    w.audio.play(snd::title, snd::music_priority, true);
  // A strip of ground across the bottom: grass on top, earth below.
  for (double gx = 0; gx < 384; gx += 16)
    for (double gy = 176; gy < 216; gy += 16)
      if (ground* t = w.create<ground>(gx, gy)) {
        // The loops give 24 columns and rows at y 176, 192 and 208. Only the first row gets the
        // grass frame, and the last hangs 8 pixels below the 216 pixel view.
        t->image_index = gy == 176 ? kTopFrame : kFillFrame;
        t->image_speed = 0;
      }
  // The sample is installed only when the directory lists no level, so existing levels are left
  // alone.
  if (list_levels(global.directorio).empty())
    install_sample_level(w.assets.dir(), global.directorio);
}

// --- arrow_big -------------------------------------------------------------

void arrow_big::on_create() {
  jugador = pose_strip(Pose::walk, 0);
  sprite_index = world->assets.sprite("spr_arrow_big");
  image_speed = 0;
  depth = 10;
}

void arrow_big::on_step() {
  // Worked out again each step, so the sign follows a change of background.
  image_index = level_of(*world).theme_is("bg_snow") ? 1 : 0;
  // At 0.15 a step the walk picture moves on about every 7 steps.
  walk_ += 0.15;
}

void arrow_big::on_draw() {
  pk::Draw& d = world->draw;
  draw_self();
  // In other scenes only the sign itself is drawn, without logo or walking player.
  if (world->scene_name != "rm_title") return;
  const pk::Assets& a = world->assets;
  double cx = world->camera.x, cy = world->camera.y;
  d.sprite(a.sprite("spr_title_logo"), on_phone(*world) ? 1 : 0, cx + 172, cy + 90);
  const pk::Sprite* p = look_sprite(world->assets, jugador);
  // The shadow is the same frame in black, 3 pixels right and down, drawn first so that the figure
  // covers it.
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
  // Pads to two digits, so 5 lives show as 05; larger counts simply take more digits, and 16 bytes
  // hold any 32 bit int.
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
  // A hidden button must not react, even though the pointer could still be over its place.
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
  // Besides the usual checks, press must be 1; on_create sets it, and timer 0 sets it again. An
  // open about panel holds this button as well.
  if (press != 1 || !pressed_on(*this) || world->first<about_panel>() ||
      world->scene_change_pending())
    return;
  // Only the lives are cleared here, while the back and exit buttons reset all the globals with
  // init_globals.
  global.lives = 0;
  // The title and the editor have different tunes, so each is stopped only in its own scene.
  if (level_of(*world).in_editor()) stop_editor_music(*world);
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
  depth = -96;  // on the edit menu
  sprite_index = world->assets.sprite("spr_exit_button");
  image_speed = 0;
  to_view(*this, 356, 186);
}

void exit_button::on_step() {
  if (!pressed_on(*this) || world->scene_change_pending()) return;
  world->audio.play(snd::inventory);
  init_globals();
  // Done before leaving, while the button that knows the tune's name still exists.
  stop_editor_music(*world);
  world->goto_scene("rm_title");
}

}  // namespace pelko
