/*
 * Plays two roles chosen by modo_noche: a life that walks right by day, and at night a hunter that
 * hurts the player. The alarm set at creation starts either one. Each step runs the shared
 * physics, which calls handler 3, where the night hop replaces the wall turn; only then does the
 * hunt adjust the speed. A touch destroys it except during the player's mercy time at night.
 */
#include "entities/one_up.h"

#include <algorithm>

#include "engine/world.h"
#include "entities/item_effects.h"
#include "entities/score.h"
#include "game/contents.h"
#include "game/context.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"
#include "game/kind_refs.h"
#include "game/sounds.h"

namespace pelko {

PELKO_DEFINE_KIND_CALLED(one_up, "1up", .contents = {-18, pic::one_up, pic::rotten})

void one_up::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, charge, hopdelay);
}

void one_up::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&one_up::touch_player);
}

const char* one_up::look() {
  bool night = global.modo_noche == 1;
  if (global.apariencia == 1) return night ? "spr_rotten_mushroom_vetra" : "spr_1up_vetra";
  return night ? pic::rotten : pic::one_up;
}

void one_up::on_create() {
  set_sprite(look());
  direct = 1;
  image_speed = 0;
  charge = 0;
  hopdelay = 0;
  alarm[slot_wake] = 2;
}

void one_up::on_timer(int slot) {
  if (slot != slot_wake) return;
  if (global.modo_noche == 1) {
    charge = 1;
    image_speed = 0.35;
  } else {
    hspeed = 1;
  }
}

void one_up::on_user(int n) {
  if (n == 3 && global.modo_noche == 1) {
    night_hop();
    return;
  }
  Super::on_user(n);
}

void one_up::on_step() {
  set_sprite(look());
  physics_step();
  // Gravity was just set by physics_step, zero meaning ground; in the air it neither steers nor
  // counts down hopdelay.
  if (charge != 1 || gravity != 0) return;
  // It runs at the player (with none, to the left), or away from him while
  // the star power lasts.
  const playerparent* p = level_of(*world).player();
  double toward = (!p || p->x < x) ? -1 : 1;
  if (kinds::invincibility.exists(*world)) toward = -toward;
  // From rest it takes 31 grounded frames to reach top speed 1, and 62 to reverse from 1 to -1.
  hspeed = std::clamp(hspeed + kHunt * toward, -kTop, kTop);
  if (hopdelay > 0) hopdelay -= 1;
}

// At night a wall ahead is hopped over rather than turned from.
void one_up::night_hop() {
  const pk::KindDesc* muncher = kinds::muncher.get();
  const pk::KindDesc* sol = &solid::desc();
  auto column = [&](const pk::KindDesc* fam, double cx) {
    return fam && world->in_rect(cx, bbox_top() + 4, cx, bbox_bottom() - 1, *fam, false, this);
  };
  if (hspeed == 0) return;
  double edge = hspeed < 0 ? bbox_left() : bbox_right();
  // Looks two frames ahead to hop in time: at speed 1 that is 2 px past the edge, against 1 px for
  // the near check below.
  double far = edge + 2 * hspeed;
  if ((column(sol, far) || column(muncher, far)) && hopdelay == 0 && gravity == 0) {
    const LevelContext lv = level_of(*world);
    bool low = lv.underwater() || lv.theme_is("bg_sky") || lv.theme_is("bg_airship");
    vspeed = low ? kLowHop : kHop;
    hopdelay = 6;
    y -= 1;
  }
  double near = edge + hspeed;
  // The speed is not reversed, so a wall right ahead pushes it back 1 px, cancelling a frame at
  // top speed.
  double back = hspeed < 0 ? 1 : -1;
  if (column(sol, near)) x += back;
  if (column(muncher, near)) x += back;
}

void one_up::touch_player(pk::Instance& other) {
  playerparent& p = static_cast<playerparent&>(other);
  if (global.modo_noche != 1) {
    if (score* s = world->create<score>(x, y)) s->user(score::extra_life);
    destroy();
    return;
  }
  if (kinds::invincibility.exists(*world)) {
    world->audio.play(snd::kick, 5);
    if (score* s = world->create<score>(x - 8, y)) s->user(score::bonus);
    kinds::smoke.create(*world, x, y);
    destroy();
    return;
  }
  if (p.invincible != 0) return;  // mercy time: nothing happens
  if (pk::Instance* puff = kinds::smoke.create(*world, p.x, p.y)) {
    puff->set_sprite("spr_smoke_rotten");
    // A lower depth draws in front, so the puff covers the player.
    puff->depth = p.depth - 1;
  }
  world->create<rotten_signal>(p.x, p.y);
  p.user(playerparent::hurt);
  destroy();
}

}  // namespace pelko
