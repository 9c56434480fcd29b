#include "player/deadpelko.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "entities/enemyparent.h"
#include "entities/grinder.h"
#include "entities/holdparent.h"
#include "level/levelmanager.h"
#include "level/sounds.h"
#include "level/utility.h"
#include "player/pelko.h"
#include "shell/globals.h"
#include "shell/persistent.h"
#include "shell/scenes.h"

namespace pelko {

PK_DEFINE_KIND(deadpelko)
PK_DEFINE_KIND(deadpelko_fall)
PK_DEFINE_KIND(invincibility)
PK_DEFINE_KIND(pelkostart)

namespace {
pk::Instance* first_named(const pk::World& w, const char* name) {
  const pk::KindDesc* k = kind_named(name);
  return k ? w.first(*k) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- death

void return_after_death(pk::World& w) {
  if (first_named(w, "editormanager")) {
    if (pk::Instance* toggle = first_named(w, "creator_jugar_editar")) {
      toggle->user(1);
      return;
    }
  }
  restart(w);
}

void deadpelko::on_create() {
  set_sprite(fell() ? "spr_deadpelko_fall" : "spr_deadpelko");
  if (levelmanager* m = world->first<levelmanager>()) {
    m->user(3);
    m->alarm[2] = 0;  // the clock stops
    m->alarm[10] = 1;
  }
  world->audio.stop(snd::pmeter);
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
    vspeed = kFall;
    gravity = 0;
  }
  if (pk::Instance* em = first_named(*world, "editormanager")) em->user(0);
  if (fell()) return;
  // The scene stands still around the dying player.
  auto freeze = [](pk::Instance* i) { i->gravity = i->hspeed = i->vspeed = i->image_speed = 0; };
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
  if (::pelko::persistent* c = world->first<::pelko::persistent>()) c->alarm[6] = kWarning;
}

void invincibility::on_step() {
  pk::Instance* follow = world->first<pelko>();
  if (follow) static_cast<pelko*>(follow)->invincible = -1;
  if (!follow) follow = first_named(*world, "player_goal_orlan");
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
      if (levelmanager* m = world->first<levelmanager>()) m->alarm[0] = 1;
      if (p) {
        p->isflashing = 0;
        p->invincible = 1;
        p->user(6);
      }
      destroy();
      break;
    case sparkle_slot:
      if (visible) create_named(*world, "sparkletrail", x, y);
      alarm[sparkle_slot] = kSparkle;
      break;
    case flash_slot:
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
  if (world->scene_name == "rm_guardabot_play") world->activate_all();
  alarm[show_slot] = kShow;
}

void pelkostart::on_timer(int slot) {
  if (slot == show_slot) {
    visible = true;
    alarm[go_slot] = kGo;
  } else if (slot == go_slot) {
    world->activate_all();
    if (::pelko::persistent* c = world->first<::pelko::persistent>()) c->done = 0;
    if (levelmanager* m = world->first<levelmanager>()) m->user(5);
    destroy();
  }
}

void pelkostart::on_draw() {
  pk::Draw& d = world->draw;
  double cx = world->camera.x, cy = world->camera.y;
  if (sprite_index) d.sprite(sprite_index, 0, cx, cy);
  if (global.numbers_start && !text.empty()) d.text_font(global.numbers_start, cx + 346, cy + 74, text);
  if (!global.levelguardabot.empty() && global.font)
    d.text_font(global.font, cx + 48, cy + 28, global.levelguardabot);
}

}  // namespace pelko
