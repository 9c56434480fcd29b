/*
 * Runs the pause menu, which freezes a level by taking a picture of it, putting its instances to
 * sleep and drawing the picture behind a panel with three buttons. A pressed button calls one of
 * the menu's three ways out. Continuing and giving up wake the level before touching anything in
 * it, then destroy the menu, whose on_destroy collects the restart records from the live scene and
 * removes the buttons.
 */
#include "ui/pause_menu.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "game/globals.h"
#include "editor/cursor.h"
#include "game/context.h"
#include "game/families.h"
#include "game/kind_refs.h"
#include "game/scene_scripts.h"
#include "storage/controls.h"
#include "game/sounds.h"
#include "storage/scene_doc.h"

namespace pelko {

PK_DEFINE_KIND(menu_pausa)
PK_DEFINE_KIND(pausa_button)

namespace {
constexpr const char* kDeathTune = snd::death;
constexpr const char* kClearFanfare = snd::course_clear;
constexpr double kButtonsX = 250, kButtonsY[3] = {97, 126, 155};

// Does nothing when the reference resolves to no kind.
void destroy_all(pk::World& w, const KindRef& kind) {
  if (const pk::KindDesc* k = kind.get())
    for (pk::Instance* i : w.all(*k)) i->destroy();
}
}  // namespace

void menu_pausa::on_create() {
  depth = -200;
  if (levelmanager* lm = world->first<levelmanager>()) music = lm->levelmusic;
  // The capture has to come before deactivate_all, while the level is still there to be drawn.
  back = world->gfx.capture_scene();
  has_back = true;
  // Looked up before everything goes to sleep, because first does not find sleeping instances; it
  // is then woken again by itself.
  controllerparent* ctl = world->first<controllerparent>();
  world->deactivate_all(this);
  if (ctl) world->set_active(ctl, true);
  pk::Mixer& a = world->audio;
  // Only tunes that are playing get paused, and an empty level music name is skipped.
  for (const std::string& s : {music, std::string(kDeathTune), std::string(kClearFanfare)})
    if (!s.empty() && a.is_playing(s)) a.pause(s);
  a.play(snd::pause_sound);
  // Made after deactivate_all, so the buttons stay awake. The index is both picture frame and
  // choice: 1 is give up, at y 126.
  for (int i = 0; i < 3; ++i)
    if (auto* b = world->create<pausa_button>(0, 0)) {
      b->image_index = i;
      to_view(*b, kButtonsX, kButtonsY[i]);
      buttons_[i] = b->id;
    }
  // The pointer the buttons are pressed with (none is drawn on a phone).
  if (pk::Instance* cur = world->create<cursor>(x + 100, y + 100))
    cur->visible = !(ctl && ctl->modo_android == 1);
}

void menu_pausa::on_step() {
  // The press that opened the menu was forgotten; a new one continues.
  if (world->input.pressed(pk::vk::enter)) resume_play();
}

void menu_pausa::resume_play() {
  // Must come first: the cursor removal here and the record collection in on_destroy work on live
  // instances.
  world->activate_all();
  has_back = false;
  back = {};
  world->audio.play(snd::pause_sound);
  destroy_all(*world, kinds::cursor1);
  for (const std::string& s : {music, std::string(kClearFanfare), std::string(kDeathTune)})
    if (!s.empty()) world->audio.resume(s);
  touch_keys(*world, {2, 3});
  destroy();
}

void menu_pausa::give_up() {
  world->audio.play(snd::correct);
  // Without this the lookups of the level manager, the controller and the player below would come
  // back empty.
  world->activate_all();
  has_back = false;
  back = {};
  destroy_all(*world, kinds::cursor1);
  if (levelmanager* lm = world->first<levelmanager>()) lm->switchon = 0;
  if (controllerparent* p = world->first<controllerparent>()) p->cancel_switch_alert();
  for (const std::string& s : {music, std::string(kDeathTune)})
    if (!s.empty()) world->audio.stop(s);
  playerparent* p = level_of(*world).player();
  // The dead player is placed from the old one's position, so it is created before that one is
  // destroyed. With no player or no such kind the level restarts instead.
  if (p && kinds::deadpelko) {
    p->visible = false;
    kinds::deadpelko.create(*world, p->x, p->y + 10);
    p->destroy();
  } else {
    restart(*world);
  }
  destroy();
}

void menu_pausa::exit_to_browser() {
  world->audio.play(snd::correct);
  global.apariencia = 2;
  init_globals();
  world->audio.stop(kDeathTune);
  world->goto_scene("rm_guardabot");
}

void menu_pausa::on_destroy() {
  // The records are made again from the live scene; nothing is written.
  collect_scene(*world, Collect::pause_menu, true);
  // A slot whose button could not be created still holds 0, and the null check skips ids that no
  // longer resolve.
  for (int b : buttons_)
    if (pk::Instance* i = world->find_any(b)) i->destroy();
}

void menu_pausa::on_draw() {
  pk::Draw& d = world->draw;
  const pk::Assets& a = world->assets;
  double cx = world->camera.x, cy = world->camera.y;
  if (has_back) d.image(back, cx, cy, false);
  d.rect_color(cx, cy, cx + 384, cy + 216, pk::c_black, 0.35, false);
  draw_panel(d, a.sprite("spr_panel"), PanelLook::night, cx + 236, cy + 62, 140, 124);
  d.sprite(a.sprite("spr_title_pause"), 0, cx + 306 - 27, cy + 72);
}

void menu_pausa::fields(pk::Fields& f) const {
  f.add("music", music);
  // Only whether a snapshot exists is reported, not the image.
  f.add("back", has_back ? 1 : 0);
}

void pausa_button::on_create() {
  // One less than the menu's -200, which puts the buttons in front of its panel.
  depth = -201;
  sprite_index = world->assets.sprite("spr_pausa_button");
  image_speed = 0;
}

void pausa_button::on_step() {
  selected = pointer_on(*this) ? 1 : 0;
  // Once a scene change is pending, further presses are ignored, so leaving cannot be triggered
  // twice.
  if (!pressed_on(*this) || world->scene_change_pending()) return;
  menu_pausa* m = world->first<menu_pausa>();
  if (!m) return;
  switch (int(image_index)) {
    case continue_play: m->resume_play(); break;
    case give_up: m->give_up(); break;
    default: m->exit_to_browser(); break;
  }
}

void pausa_button::on_draw() {
  draw_self();
  if (selected == 1) world->draw.sprite(world->assets.sprite("spr_pausa_button_hl"), 0, x, y);
}

}  // namespace pelko
