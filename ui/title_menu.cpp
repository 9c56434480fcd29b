/*
 * Runs the title's three picture buttons and the about panel. Each button places itself in the
 * view and polls for a click in its step; one opens the panel, the other two leave for another
 * scene through leave_title. While the panel exists the buttons ignore clicks, and closing it also
 * removes its close button.
 */
#include "ui/title_menu.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "game/globals.h"
#include "storage/controls.h"
#include "game/sounds.h"

#ifndef PELKO_VERSION
// Used when the build does not define a version; the about panel prints it.
#define PELKO_VERSION "0"
#endif

namespace pelko {

PK_DEFINE_ABSTRACT_KIND(menu_button)
PK_DEFINE_KIND(informacion)
PK_DEFINE_KIND(modo_creacion)
PK_DEFINE_KIND(mis_niveles)
PK_DEFINE_KIND(about_panel)
PK_DEFINE_KIND(button_close_about)

void menu_button::place(int frame, double vx, double vy) {
  depth = -10;  // in front of the ground they stand on
  sprite_index = world->assets.sprite("spr_menu_buttons");
  image_index = frame;
  // Stops the animation, since the frame tells which button this is.
  image_speed = 0;
  to_view(*this, vx, vy);
}

bool menu_button::clicked() const {
  // An open panel holds all three buttons, and a pending scene change stops a second click from
  // asking for another.
  return pressed_on(*this) && !world->first<about_panel>() && !world->scene_change_pending();
}

void leave_title(pk::World& w, const char* scene) {
  w.audio.play(snd::accept);
  // Stopped here so that the title tune does not play on into the next scene.
  w.audio.stop(snd::title);
  w.goto_scene(scene);
}

void informacion::on_create() { place(0, 23, 179); }

void informacion::on_step() {
  if (!clicked()) return;
  world->audio.play(snd::menu_open);
  user(open_about);
}

void informacion::on_user(int n) {
  // Checked again here because the handler can also be run without a click; it keeps a second
  // panel from being stacked on the first.
  if (n == open_about && !world->first<about_panel>())
    world->create<about_panel>(world->camera.x, world->camera.y);
}

void modo_creacion::on_create() { place(1, 150, 179); }

void modo_creacion::on_step() {
  if (clicked()) leave_title(*world, "rm_editor");
}

void mis_niveles::on_create() { place(2, 274, 179); }

void mis_niveles::on_step() {
  if (clicked()) leave_title(*world, "rm_guardabot");
}

void about_panel::on_create() {
  depth = -50;
  // The id is kept so that on_destroy can take the button along.
  if (auto* b = world->create<button_close_about>(0, 0)) close_ = b->id;
}

void about_panel::on_destroy() {
  if (pk::Instance* b = world->find_any(close_)) b->destroy();
}

void about_panel::on_draw() {
  pk::Draw& d = world->draw;
  const pk::Assets& a = world->assets;
  double l = x + 24, t = y + 12;
  d.rect_color(x, y, x + 384, y + 216, pk::c_black, 0.45, false);
  draw_panel(d, a.sprite("spr_panel"), PanelLook::night, l, t, 316, 194);
  d.font = global.font;
  d.halign = pk::HAlign::left;
  d.valign = pk::VAlign::top;
  d.sprite_ext(a.sprite("spr_logo"), 0, l + 76, t + 30, 0.9, 0.9, 0, pk::c_white, 1);
  d.color = 0xffd84a;
  d.text(l + 150, t + 14, "PELKO");
  d.color = 0xd8d8e0;
  d.text(l + 150, t + 26, std::string("Version ") + PELKO_VERSION);
  d.text(l + 150, t + 38, "Build a level, play it, share the fun.");

  d.color = 0x9ae0ff;
  d.text(l + 12, t + 62, "CONTROLS");
  d.color = pk::c_white;
  static const char* const keys[][2] = {
      {"W A S D", "move"},
      {"Up", "jump"},
      {"Down", "spin jump"},
      {"Left", "run, grab and throw"},
      {"X / Z", "Shift / Ctrl"},
      {"Enter", "pause (saves the level as 2.sav)"},
      {"Mouse", "press buttons, place in the editor"},
  };
  // Seven rows of 11 pixels start at t + 74, so the last is at t + 140 and clears the credits
  // heading at t + 156. A further row would crowd it.
  double ty = t + 74;
  for (const auto& k : keys) {
    d.color = 0xffd84a;
    d.text(l + 16, ty, k[0]);
    d.color = pk::c_white;
    d.text(l + 76, ty, k[1]);
    ty += 11;
  }
  d.color = 0x9ae0ff;
  d.text(l + 12, t + 156, "CREDITS");
  d.color = 0xd8d8e0;
  d.text(l + 16, t + 168, "Made by the Pelko team: code, pixels and tunes.");
  d.color = pk::c_white;
}

void button_close_about::on_create() {
  // One less than the panel's -50, so the button is drawn over it.
  depth = -51;
  sprite_index = world->assets.sprite("spr_button_close");
  image_speed = 0;
  to_view(*this, 314, 19);
}

void button_close_about::on_step() {
  image_index = pointer_on(*this) ? 1 : 0;
  if (!pressed_on(*this)) return;
  // Destroying the panel destroys this button too, through about_panel::on_destroy.
  if (about_panel* p = world->first<about_panel>()) p->destroy();
  world->audio.play(snd::item_deselect);
}

}  // namespace pelko
