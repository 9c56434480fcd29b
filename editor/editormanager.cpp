/*
 * Holds a level still while it is edited and carries out the switch to test play and back. In each
 * editing step it silences the level music, freezes the active things, moves the marker and reads
 * the undo keys. The switches arrive as user events: one sets the frozen things going again, the
 * other clears the layout and lets the restore records build it anew. Values that the freeze holds
 * down, such as animation speeds and timers, are the ones the start of play sets again, so the two
 * have to be changed together.
 */
#include "editor/editormanager.h"

#include "game/context.h"
#include "editor/common.h"
#include "editor/cursor.h"
#include "editor/kinds.h"
#include "editor/pelko_editor.h"
#include "game/restart_edition.h"
#include "editor/toggle.h"
#include "engine/world.h"
#include "entities/blockcoin.h"
#include "entities/effects.h"
#include "entities/enemy_dead.h"
#include "entities/fireball.h"
#include "entities/item_effects.h"
#include "entities/physicsparent.h"
#include "entities/pickups.h"
#include "entities/powerupsprout.h"
#include "entities/score.h"
#include "entities/swings.h"
#include "level/explosion.h"
#include "terrain/shard.h"
#include "level/levelmanager.h"
#include "game/globals.h"
#include <algorithm>
#include <vector>
#include "terrain/block_rock.h"
#include "terrain/blockparent.h"
#include "terrain/bumper.h"
#include "terrain/spring.h"

namespace pelko {

PK_DEFINE_KIND(editormanager)

void editormanager::on_create() {
  depth = -10;
  image_speed = 0;
  // Families are bound once here, and freeze_layout walks them in each editing step. A family
  // added to the enum needs its line here and its own handling there.
  still_[s_physics].set_family(&physicsparent::desc());
  still_[s_enemy].set_family(late_kind(k_enemyparent));
  still_[s_block].set_family(&blockparent::desc());
  still_[s_coin].set_family(late_kind(k_coin));
  still_[s_bumper].set_family(&bumper::desc());
  still_[s_goal].set_family(late_kind(k_goalcard));
  still_[s_spikes].set_family(late_kind(k_pinchos));
}

void editormanager::on_scene_start() {
  if (levelmanager* lm = level_manager(*world)) {
    lm->clock_in(-1);
    if (!lm->levelmusic.empty()) world->audio.stop(lm->levelmusic);
  }
  world->audio.stop("music_ground");
  global.modojuego = 0;
  // The track is stopped before it is played, so one still running starts over instead of sounding
  // twice.
  if (creator_jugar_editar* b = play_button(*world)) {
    if (!b->music_editor.empty()) {
      world->audio.stop(b->music_editor);
      world->audio.play(b->music_editor, 99, true);
    }
  }
  global.timer = global.pelkostart = global.shallihold = global.flipper = global.star = 0;
}

void editormanager::on_step() {
  // During test play nothing below may run, or the freeze would stop the moving things again in
  // every step.
  if (!level_of(*world).editing()) return;
  // Repeated in each step, so level music that starts after the scene began is silenced too.
  if (levelmanager* lm = level_manager(*world))
    if (!lm->levelmusic.empty()) world->audio.stop(lm->levelmusic);
  freeze_layout();
  move_marker();
  shortcut_keys();
}

void editormanager::on_timer(int slot) {
  // With expand_open back at 0 the marker keys and undo work again.
  if (slot == close_overlay) expand_open = 0;
}

void editormanager::on_user(int n) {
  switch (n) {
    case freeze:
      freeze_layout();
      break;
    case start_play:
      do_start_play();
      break;
    case reset_layout:
      do_reset_layout();
      break;
    default:
      break;
  }
}

void editormanager::fields(pk::Fields& f) const {
  PK_FIELDS(f, expand_open, visible);
  f.add("undo_depth", history.undo_depth());
  f.add("redo_depth", history.redo_depth());
}

void editormanager::freeze_layout() {
  pk::World& w = *world;
  for (pk::Instance* i : still_[s_physics].active(w)) {
    i->hspeed = i->vspeed = i->gravity = 0;
    i->direct = -1;
    i->image_speed = 0;
    // These three kinds stop on the frame they are showing; the others go back to frame 0.
    if (!is_kind(*i, k_korrapod) && !is_kind(*i, k_muncher) && !is_kind(*i, k_rumbo_chase))
      i->image_index = 0;
  }
  for (pk::Instance* i : still_[s_enemy].active(w)) {
    i->hspeed = i->vspeed = i->gravity = 0;
    // Enemies at depth -19 keep animating while they stand still, except k_wispel, which is held
    // at frame 0 at any depth. This pass follows the physics pass, so for a thing in both families
    // its image_speed is the one that lasts.
    if (is_kind(*i, k_wispel) || i->depth != -19) {
      i->image_speed = 0;
      i->image_index = 0;
    } else {
      i->image_speed = 0.15;
    }
  }
  for (Still k : {s_block, s_coin, s_bumper})
    for (pk::Instance* i : still_[k].active(w)) {
      i->image_speed = 0;
      i->image_index = 0;
      i->hspeed = i->vspeed = 0;
      // Held at -1 while editing; do_start_play sets it to 120 when play begins.
      if (k == s_bumper) i->alarm[bumper::t_blink] = -1;
    }
  for (pk::Instance* i : still_[s_goal].active(w)) {
    // Held back in the same way; do_start_play sets this timer to 10.
    i->alarm[0] = -1;
    i->image_index = 0;
  }
  for (pk::Instance* i : still_[s_spikes].active(w)) {
    i->image_speed = 0;
    i->image_index = 0;
  }
}

void editormanager::move_marker() {
  pelko_editor* m = marker_.first(*world);
  if (!m) return;
  const pk::Camera& c = world->camera;
  // The marker is bound to the camera sideways but to the whole scene in height. With the camera
  // at 100 and 400 wide, x stays within 105 to 495; the range needs a camera at least 10 wide.
  m->x = std::clamp(m->x.get(), c.x + 5, c.x + c.w - 5);
  // std::clamp needs its upper bound to be no lower than the lower one. A scene 20 high would give
  // -12, which the inner max turns into 0.
  m->y = std::clamp(m->y.get(), 0.0, std::max(0.0, world->scene_height - 32));
  if (expand_open != 0) return;
  const pk::Input& in = world->input;
  bool r = in.check(key_code(global.derecha)), l = in.check(key_code(global.izquierda));
  bool u = in.check(key_code(global.arriba)), d = in.check(key_code(global.abajo));
  // Opposite keys held together cancel out. The keys act after the clamp, so a move past the edge
  // is pulled back in the next step.
  if (r && !l) m->x += marker_speed;
  if (l && !r) m->x -= marker_speed;
  if (u && !d) m->y -= marker_speed;
  if (d && !u) m->y += marker_speed;
}

// Undo and redo both wait until no drag is running and the button is up, since a history group can
// stay open for as long as a press lasts. They are also refused during a mode switch or while the
// overlay is open.
bool editormanager::can_undo_now() const {
  if (!level_of(*world).editing() || expand_open != 0 || switching(*world)) return false;
  const cursor* c = editor_cursor(*world);
  return !(c && (c->move != 0 || c->object_move != 0 || world->input.button()));
}

bool editormanager::undo() {
  // A refusal returns before the history is touched, and the sound plays only when the history
  // reports a change.
  if (!can_undo_now() || !history.undo(*world)) return false;
  world->audio.play(snd_ed::undo);
  return true;
}

bool editormanager::redo() {
  if (!can_undo_now() || !history.redo(*world)) return false;
  world->audio.play(snd_ed::redo);
  return true;
}

// Read from the keyboard itself: the game maps 'Z' to Ctrl and 'X' to Shift.
void editormanager::shortcut_keys() {
  const pk::Input& in = world->input;
  bool ctrl = in.physical(pk::vk::control);
  if (!ctrl) return;
  bool shift = in.physical(pk::vk::shift);
  // With Ctrl down, Z undoes while Shift+Z and Y both redo. If both letters go down in the same
  // step, only Z counts.
  if (in.physical_pressed('Z')) {
    if (shift)
      redo();
    else
      undo();
  } else if (in.physical_pressed('Y')) {
    redo();
  }
}

void editormanager::do_start_play() {
  pk::World& w = *world;
  // Freezing touched only active instances; here everything is woken first, so things that were
  // asleep start as well.
  w.activate_all();
  if (const pk::KindDesc* e = late_kind(k_enemyparent))
    for (pk::Instance* i : w.all(*e)) {
      i->image_speed = 0.15;
      i->alarm[10] = 1;
    }
  auto speed = [&](KindId k, double s) {
    if (const pk::KindDesc* d = late_kind(k))
      for (pk::Instance* i : w.all(*d)) i->image_speed = s;
  };
  // These follow the enemy pass, so a kind that is also an enemy ends with its own speed:
  // k_rumbo_chase with 0.2 instead of 0.15.
  speed(k_rumbo_chase, 0.2);
  speed(k_muncher, 0.15);
  speed(k_pinchos, 0.1);
  speed(k_block, 0.15);
  speed(k_coin, 0.15);
  for (pk::Instance* i : w.all(bumper::desc())) i->alarm[bumper::t_blink] = 120;
  if (const pk::KindDesc* m = late_kind(k_mushrooM1))
    for (pk::Instance* i : w.all(*m)) i->hspeed = 1.1;
  if (const pk::KindDesc* g = late_kind(k_goalcard))
    for (pk::Instance* i : w.all(*g)) i->alarm[0] = 10;
  if (creator_jugar_editar* b = play_button(w)) b->alarm[0] = 5;
}

namespace {

// What play leaves that no record makes again.
const std::vector<const pk::KindDesc*>& left_by_play() {
  // Built on the first call and reused after that. A new kind that play can leave behind, and that
  // neither a record nor the first pass of do_reset_layout deals with, belongs in this list, or it
  // stays in the layout after a test play.
  static const std::vector<const pk::KindDesc*> kinds = {
      // resource drops
      &smile::desc(), &piedra::desc(), &hierro::desc(), &acero::desc(), &oro::desc(),
      &rubi::desc(), &diama::desc(), &fuego_rojo::desc(), &fuego_verde::desc(),
      &fuego_azul::desc(), &lena::desc(),
      // shots and swings (fireballs are physics entities and went already)
      &PICO::desc(), &hacha::desc(), &espada::desc(),
      // effects, and what comes out of a struck block
      &smoke::desc(), &spinthump::desc(), &spinsmoke::desc(), &sparkletrail::desc(),
      &sparkles_coin::desc(), &bubble::desc(), &smoke_cap::desc(), &cap_pelko::desc(),
      &pelko_transform2::desc(), &rotten_signal::desc(), &score::desc(),
      &enemy_dead::desc(), &blockcoin::desc(), &powerupsprout::desc(), &shard::desc(),
      &explosion::desc()};
  return kinds;
}

}  // namespace

void editormanager::do_reset_layout() {
  pk::World& w = *world;
  w.activate_all();
  // Springs go too: their records make them again, so a spring kept here
  // would double with every test play.
  std::vector<const pk::KindDesc*> gone = {&physicsparent::desc(), &blockparent::desc(),
                                           &block_rock::desc(), &bumper::desc(), &spring::desc()};
  // These kinds are looked up at run time, and one that is not found is left out instead of
  // putting a null in the list.
  for (KindId k : {k_block_ice, k_pinchos, k_coin})
    if (const pk::KindDesc* d = late_kind(k)) gone.push_back(d);
  for (const pk::KindDesc* d : gone)
    for (pk::Instance* i : w.all(*d)) i->destroy();
  // Then what play left and no record makes again: the resource drops (a
  // chaser leaves a smile as it goes, even in the pass above), shots, swings
  // and effects. Removed after the pass above, which adds to them.
  for (const pk::KindDesc* d : left_by_play())
    for (pk::Instance* i : w.all(*d)) i->destroy();
  if (creator_jugar_editar* b = play_button(w)) b->alarm[0] = 5;
  // Allowed only after both passes, so that what the records make is not swept away with the old
  // layout.
  for (restart_edition* r : w.all<restart_edition>()) r->can_create = 1;
}

}  // namespace pelko
