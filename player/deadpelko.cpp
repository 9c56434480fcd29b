/*
 * Drives the timed figures that stand around play: the dying player, the star power and the start
 * banner. Each sets its alarms in on_create and lets on_timer carry it from stage to stage. A
 * death figure takes a life, hops, and ends in return_after_death; the star re-arms its sparkle
 * and flash alarms until its end alarm destroys it; the banner shows itself, then releases the
 * level and goes. They reach the rest of the game through the level manager, the controller and
 * the shared globals, and most of those lookups may come back empty.
 */
#include "player/deadpelko.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "entities/enemyparent.h"
#include "entities/grinder.h"
#include "entities/holdparent.h"
#include "entities/effects.h"
#include "game/context.h"
#include "game/globals.h"
#include "game/kind_refs.h"
#include "game/sounds.h"
#include "game/utility.h"
#include "player/pelko.h"

namespace pelko {

PELKO_DEFINE_KIND(deadpelko)
PELKO_DEFINE_KIND(deadpelko_fall)
PELKO_DEFINE_KIND(invincibility)
PELKO_DEFINE_KIND(pelkostart)


// ---------------------------------------------------------------- death

void return_after_death(pk::World& w) {
  if (level_of(w).editor_manager()) {
    // An editor manager without a toggle in the world falls through to the restart below.
    if (pk::Instance* toggle = kinds::creator_jugar_editar.first(w)) {
      toggle->user(1);  // request edit
      return;
    }
  }
  // The restart is a hook; while it is not set, nothing happens here.
  if (controllerparent::restart_level) controllerparent::restart_level(w);
}

void deadpelko::on_create() {
  set_sprite(fell() ? "spr_deadpelko_fall" : "spr_deadpelko");
  if (levelparent* m = level_of(*world).level_manager()) {
    m->user(levelparent::stop_music);
    m->alarm[levelparent::t_clock] = 0;  // the clock stops
    m->alarm[levelparent::t_switch_end] = 1;
  }
  world->audio.stop(snd::pmeter);
  // The life goes as soon as the figure appears, not at the restart, and a count of 0 stays 0.
  // Resetting powerup makes the form selectors return the small strips from now on.
  if (global.lives > 0) global.lives -= 1;
  global.powerup = 0;
  image_speed = 0;
  depth = -80;
  alarm[hop_slot] = kHopDelay;
  if (!fell()) world->audio.play(snd::death, snd::music_priority);
}

void deadpelko::on_timer(int slot) {
  if (slot == hop_slot) {
    gravity = kGravity;
    vspeed = kHop;
    if (!fell()) image_speed = 0.15;
    if (fell()) world->audio.play(snd::death, snd::music_priority);
    alarm[back_slot] = kBackDelay;
  } else if (slot == back_slot) {
    return_after_death(*world);
  }
}

void deadpelko::on_step() {
  // At its fastest it stops gaining speed and drops at a steady pace.
  if (vspeed >= kFall) {
    // Clamping also removes the overshoot. From -3.5 with 0.2 added a step, 4 is passed after 38
    // steps at 4.1, which is set back to 4.
    vspeed = kFall;
    gravity = 0;
  }
  if (pk::Instance* em = level_of(*world).editor_manager()) em->user(0);  // the freeze
  // The fall figure stops here, so the editor's event above is sent for both kinds of death but
  // the freeze below is not.
  if (fell()) return;
  // The scene stands still around the dying player.
  auto freeze = [](pk::Instance* i) { i->gravity = i->hspeed = i->vspeed = i->image_speed = 0; };
  // Done again at every step, because these instances stay in the world and their own code may set
  // a speed anew.
  for (pk::Instance* i : world->all(holdparent::desc())) freeze(i);
  for (pk::Instance* i : world->all(enemyparent::desc())) freeze(i);
}

void deadpelko::on_draw() {
  if (!sprite_index) return;
  double px = std::round(double(x));
  world->draw.shadow(sprite_index, image_index, px, y, 1, 1, 0, global.shadows_obj);
  world->draw.sprite(sprite_index, image_index, px, y);
}

// ---------------------------------------------------------------- star

void invincibility::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<shell>(&invincibility::touch_shell);
  t.on<enemyparent>(&invincibility::touch_enemy);
}

void invincibility::on_create() {
  set_sprite("spr_invincibility");
  image_speed = 0.4;
  depth = -70;
  hitpoint = 0;
  alarm[end_slot] = kLength;
  alarm[sparkle_slot] = 1;
  alarm[flash_slot] = kFlash;
  // The warning alarm is set to 420 of the star's 600 frames, which leaves 180 frames between it
  // and the end.
  if (controllerparent* c = world->first<controllerparent>())
    c->alarm[controllerparent::t_switch_alert] = kWarning;
}

void invincibility::on_step() {
  pk::Instance* follow = world->first<pelko>();
  // Written at every step while the star lasts; the end alarm puts it to 1. The cast holds for
  // pelko alone, so the goal figure looked up next is followed without it.
  if (follow) static_cast<pelko*>(follow)->invincible = -1;
  if (!follow) follow = kinds::player_goal_orlan.first(*world);
  // With nobody to follow, the star hides and keeps its old position. Both touch handlers test
  // visible, so a star left behind hits nothing.
  visible = follow != nullptr;
  if (follow) {
    x = follow->x;
    y = follow->y;
    depth = follow->depth - 1;
  }
}

void invincibility::on_timer(int slot) {
  pelko* p = world->first<pelko>();
  switch (slot) {
    case end_slot:
      world->audio.stop(snd::luster);
      if (levelparent* m = level_of(*world).level_manager()) m->alarm[levelparent::t_music] = 1;
      // The flags are put back before user(6), so that handler already sees the star as over.
      if (p) {
        p->isflashing = 0;
        p->invincible = 1;
        p->user(6);
      }
      destroy();
      break;
    case sparkle_slot:
      if (visible) world->create<sparkletrail>(x, y);
      alarm[sparkle_slot] = kSparkle;
      break;
    case flash_slot:
      // Switches every 4 frames, so a full on and off takes 8. A value other than 1 counts as off.
      if (p) p->isflashing = p->isflashing == 1 ? 0 : 1;
      alarm[flash_slot] = kFlash;
      break;
    default:
      break;
  }
}

void invincibility::touch_shell(pk::Instance& s) {
  if (!visible || !s.alive()) return;
  world->audio.play("snd_kick", 5);
  s.user(0);
}

void invincibility::touch_enemy(pk::Instance& e) {
  auto& en = static_cast<enemyparent&>(e);
  // The defeated test keeps an enemy that is still overlapping the star from being counted and
  // struck again.
  if (!visible || en.is<grinder>() || en.defeated() || !en.alive()) return;
  musicalscale(*this, en, true);
  enemyparent::strike(en, *this, enemyparent::hit);
}

// ---------------------------------------------------------------- start banner

void pelkostart::on_create() {
  set_sprite("spr_pelkostart");
  image_speed = 0;
  visible = false;
  depth = -1000;
  text.clear();
  // This scene does not wait for the banner: its instances are activated now instead of at
  // go_slot.
  if (world->scene_name == "rm_guardabot_play") world->activate_all();
  alarm[show_slot] = kShow;
}

void pelkostart::on_timer(int slot) {
  if (slot == show_slot) {
    visible = true;
    alarm[go_slot] = kGo;
  } else if (slot == go_slot) {
    world->activate_all();
    controllerparent* c = world->first<controllerparent>();
    if (c) c->done = 0;
    if (levelparent* m = level_of(*world).level_manager()) m->user(levelparent::hurry_jingle);
    // With touch controls the on-screen keys come with play.
    if (c && c->modo_android == 1) {
      // The editor gets direction keys alone, the four menu scenes named below get none, and other
      // scenes get direction and action keys.
      const std::string& s = world->scene_name;
      if (s == kEditorScene) {
        c->user(controllerparent::add_direction_keys);
      } else if (s != "rm_title" && s != "rm_logo" && s != "rm_gameover" && s != "rm_guardabot") {
        c->user(controllerparent::add_direction_keys);
        c->user(controllerparent::add_action_keys);
      }
    }
    destroy();
  }
}

void pelkostart::on_draw() {
  pk::Draw& d = world->draw;
  // Positions are taken from the camera, so the banner keeps its place in the view wherever the
  // level starts.
  double cx = world->camera.x, cy = world->camera.y;
  if (sprite_index) d.sprite(sprite_index, 0, cx, cy);
  if (global.numbers_start && !text.empty()) d.text_font(global.numbers_start, cx + 346, cy + 74, text);
  if (!global.levelguardabot.empty() && global.font)
    d.text_font(global.font, cx + 48, cy + 28, global.levelguardabot);
}

}  // namespace pelko
