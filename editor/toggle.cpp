/*
 * Flips the scene between editing and a test play. A press under the pointer goes through on_user,
 * which picks the request by the level's mode, starts the button's flip animation and sets an
 * alarm that calls the editor manager. The switch itself waits for on_animation_end, where moment
 * picks to_playing or to_editing; each writes moment last, ready for the next flip. Going to play
 * replaces the start marker with a player, and coming back marker_back puts a marker where the
 * play left off. Further alarms change the button's picture shortly after the switch.
 */
#include "editor/toggle.h"

#include "game/context.h"
#include "editor/bg_selection.h"
#include "editor/cursor.h"
#include "editor/editormanager.h"
#include "editor/kinds.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "editor/pelko_editor.h"
#include "engine/assets.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "game/globals.h"
#include "game/families.h"
#include "game/sounds.h"
#include "terrain/ground.h"

namespace pelko {

PK_DEFINE_KIND(creator_jugar_editar)

namespace {
// Sounds of a test play that must not run on into editing.
constexpr const char* kPlaySounds[] = {snd::death, snd::course_clear, snd::switch_alert};
}  // namespace

void creator_jugar_editar::on_create() {
  dress("spr_jugar", -20, 6, -2);
  // The name is kept because both switches need it, one to stop the track and the other to start
  // it.
  music_editor = global.apariencia == 1 ? "editor_forest" : "editor_overworld";
}

void creator_jugar_editar::on_step() {
  // A running flip has a nonzero image_speed, so a second press can't start another before
  // on_animation_end clears it.
  if (image_speed != 0 || !under_pointer()) return;
  const cursor* c = editor_cursor(*world);
  if (c && (c->move != 0 || c->object_move != 0)) return;
  user(check_press);
}

void creator_jugar_editar::on_user(int n) {
  switch (n) {
    case check_press:
      if (!world->input.button_pressed()) break;
      if (level_of(*world).editing()) {
        if (overlay_open(*world) != 0) break;
        erase_off(*world);
        if (cursor* c = editor_cursor(*world)) c->frame = 0;
        user(request_play);
      } else {
        user(request_edit);
      }
      break;
    case request_play:
      start_switch();
      alarm[start] = 30;
      break;
    case request_edit:
      start_switch();
      alarm[reset] = 30;
      break;
    default:
      break;
  }
}

void creator_jugar_editar::start_switch() {
  sprite_index = world->assets.find_sprite("spr_jugar_editar_switch");
  image_index = 0;
  image_speed = switch_speed;
  if (levelmanager* lm = level_manager(*world)) lm->nopause = 1;
}

void creator_jugar_editar::on_timer(int slot) {
  editormanager* m = editor_manager(*world);
  switch (slot) {
    case normal_activation:
      if (levelmanager* lm = level_manager(*world)) lm->nopause = 0;
      break;
    case start:
      if (m) m->user(editormanager::start_play);
      break;
    case reset:
      if (m) m->user(editormanager::reset_layout);
      break;
    case tiles_ready:
      // A freshly loaded level: every tile takes the frame of its neighbours.
      for (ground* g : world->all<ground>()) g->image_index = auto_tile(*g);
      break;
    case hide_panels:
      if (m) m->visible = false;
      for (panel_left* p : world->all<panel_left>()) p->visible = false;
      sprite_index = world->assets.find_sprite("spr_editar");
      image_index = 0;
      break;
    case show_play:
      sprite_index = world->assets.find_sprite("spr_jugar");
      image_index = 0;
      break;
    default:
      break;
  }
}

// The end of the flip: the switch itself.
void creator_jugar_editar::on_animation_end() {
  image_speed = 0;
  image_index = 0;
  if (moment == 0)
    to_playing();
  else
    to_editing();
}

void creator_jugar_editar::to_playing() {
  pk::World& w = *world;
  levelmanager* lm = level_manager(w);
  if (lm) lm->editor = 0;
  cursor* c = editor_cursor(w);
  if (c) {
    c->item_add.clear();
    c->panels_out();
    c->frame = 0;
    c->end_drag();  // where it stands: no snapping, no drop into a block
  }
  // The left panel stays visible for 25 more frames after the switch; then the slot hides it and
  // changes the button's picture.
  alarm[hide_panels] = 25;
  close_chooser(w);
  if (const pk::KindDesc* t = late_kind(k_toast))
    for (pk::Instance* i : w.all(*t)) i->destroy();
  for (grid* g : w.all<grid>()) g->disappear(0.45);
  w.audio.play(snd_ed::play_start);
  if (!music_editor.empty()) w.audio.stop(music_editor);
  global.coins = 0;
  global.score = 0;
  if (lm) {
    global.timer = lm->leveltime;
    // A leveltime of 1 to 100 is short from the outset: 100 calls hurry_up_in(2), while 101 or 0
    // does not.
    if (global.timer >= 1 && global.timer <= 100) lm->hurry_up_in(2);
    lm->clock_in(60);
    if (!lm->levelmusic.empty()) w.audio.play(lm->levelmusic, 99, true);
  }
  // The marker goes only once the player exists and has taken over its place and direction; if
  // create gives null, the marker stays.
  if (pelko_editor* m = w.first<pelko_editor>()) {
    if (auto* p = w.create<::pelko::pelko>(m->x, m->y)) {
      p->direct = m->direct;
      m->destroy();
      p->user(playerparent::mercy);
    }
  }
  if (touch_controls(w)) {
    keys_handler(w, controllerparent::remove_direction_keys);
    keys_handler(w, controllerparent::add_direction_keys);
    keys_handler(w, controllerparent::add_action_keys);
  }
  moment = 1;
}

void creator_jugar_editar::to_editing() {
  pk::World& w = *world;
  global.powerup = 0;
  levelmanager* lm = level_manager(w);
  if (lm) lm->editor = 1;
  if (editormanager* m = editor_manager(w)) m->visible = true;
  for (panel_left* p : w.all<panel_left>()) p->visible = true;
  if (cursor* c = editor_cursor(w)) {
    c->item_add.clear();
    c->panels_in();
  }
  // The cursor comes back empty-handed, and the row shows it (a card picked
  // while playing is not left selected).
  cards_off(w);
  alarm[show_play] = 12;
  for (grid* g : w.all<grid>()) g->appear(0.4);
  w.audio.play(snd_ed::play_start);
  if (auto* p = w.first<controllerparent>()) p->cancel_switch_alert();
  if (const pk::KindDesc* inv = late_kind(k_invincibility))
    for (pk::Instance* i : w.all(*inv)) i->destroy();
  if (lm && !lm->levelmusic.empty()) w.audio.stop(lm->levelmusic);
  for (const char* s : kPlaySounds) w.audio.stop(s);
  if (!music_editor.empty()) w.audio.play(music_editor, 99, true);
  if (lm) {
    global.timer = lm->leveltime;
    lm->clock_in(-1);
    lm->end_switch_in(1);
  }
  // Must come before the goal cards are replaced below: when no player is found the marker may be
  // placed from the card's x, and the new card at 2000 would put it at 1968.
  marker_back();
  if (touch_controls(w)) {
    keys_handler(w, controllerparent::remove_direction_keys);
    keys_handler(w, controllerparent::remove_action_keys);
    keys_handler(w, controllerparent::add_direction_keys);
  }
  if (const pk::KindDesc* g = late_kind(k_goalcard)) {
    // Several cards end up as one at a fixed spot, and a level without a card gets none. The new
    // card is made after the loop, so the loop can't destroy it.
    bool had = false;
    for (pk::Instance* i : w.all(*g)) {
      i->destroy();
      had = true;
    }
    if (had) w.create(*g, 2000, 336);
  }
  moment = 0;
}

// Takes the position from the first thing found: the player, then one of three other kinds in the
// order listed, then 32 left of the goal card, and failing those the view. Only the player gives
// its y; the rest use the low line. With nothing found and the camera at 100, 50, the marker lands
// at 164, 186, facing 1.
void creator_jugar_editar::marker_back() {
  pk::World& w = *world;
  const double low = w.camera.y + marker_drop;
  double mx = w.camera.x + 64, my = low, facing = 1;
  if (auto* p = w.first<::pelko::pelko>()) {
    mx = p->x;
    my = p->y;
    facing = p->direct;
    p->destroy();
  } else {
    pk::Instance* found = nullptr;
    for (KindId k : {k_deadpelko, k_deadpelko_fall, k_player_goal_vetra})
      if (const pk::KindDesc* d = late_kind(k))
        if ((found = w.first(*d))) {
          mx = found->x;
          facing = k == k_player_goal_vetra ? found->direct : 1;
          found->destroy();
          break;
        }
    if (!found)
      if (const pk::KindDesc* g = late_kind(k_goalcard))
        if (pk::Instance* card = w.first(*g)) mx = card->x - 32;
  }
  pelko_editor* m = w.first<pelko_editor>();
  // A marker that is still standing is moved, not doubled.
  if (!m) m = w.create<pelko_editor>(mx, my);
  if (!m) return;
  m->x = mx;
  m->y = my;
  m->direct = facing;
}

}  // namespace pelko
