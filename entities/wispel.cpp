/*
 * Steers ghosts that gain speed toward the player and brake when they may not move. Each step runs
 * the motion, caps the speed, picks the frame and checks health. The motion ends by setting
 * movenow, which decides the next step, so a ghost reacts one step late. The second kind changes
 * only the limits and the permission through virtual methods.
 */
#include "entities/wispel.h"

#include <cmath>

#include "engine/world.h"
#include "game/contents.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/globals.h"

namespace pelko {

PELKO_DEFINE_KIND(wispel, .stored = "obj_wispel", .contents = {-60, pic::wispel})
PELKO_DEFINE_KIND(wispelO, .stored = "obj_wispelO")

namespace {
pk::Instance* the_player(const pk::World& w) { return level_of(w).player(); }
}  // namespace

void wispel::contacts(pk::ContactTable& t) { Super::contacts(t); }

// The chasing ghost passes through the player without a word.
void wispelO::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.remove(&playerparent::desc());
}

void wispel::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, movenow, accel);
}

void wispel::on_create() {
  enemyparent::on_create();
  set_sprite("spr_wispel");
  hardness = 100;
  heath = kHeath;
  direct = -1;
  accel = kAccel;
  movenow = 0;
  image_speed = 0;
  depth = -30;
  if (const pk::KindDesc* c = kinds::cursor1.get())
    if (world->place_meeting(*this, x, y, *c)) destroy();
}

void wispelO::on_create() {
  wispel::on_create();
  // The base may have destroyed it for overlapping the cursor.
  if (!alive()) return;
  set_sprite("spr_wispelO");
  accel = kFirst;  // it starts at its top speed
}

void wispel::on_step() {
  user(motion);
  // Set after the motion, so the accel from on_create() drives the first step only: wispelO's 4 is
  // then capped to 2.
  accel = base_accel();
  double s = std::hypot(hspeed, vspeed);
  if (s > top_speed()) {
    // Scaling both parts keeps the direction: 3 and 4 make 5, and a top of 2 leaves 1.2 and 1.6.
    hspeed *= top_speed() / s;
    vspeed *= top_speed() / s;
  }
  image_index = movenow;  // frame 0 while it hides, 1 while it moves
  if (heath <= 0) user(hit);
}

void wispel::on_user(int n) {
  if (n == motion)
    ghost_motion();
  else if (n == hit)
    defeat();
  else
    enemyparent::on_user(n);
}

void wispel::ghost_motion() {
  pk::Instance* p = the_player(*world);
  if (p && may_move()) {
    if (p->x > x + 8) {
      hspeed += accel;
      direct = 1;
    } else if (p->x < x - 8) {
      hspeed -= accel;
      direct = -1;
    }
    if (p->y > y - 8)
      vspeed += accel;
    else if (p->y < y - 8)
      vspeed -= accel;
  } else {
    double s = std::hypot(hspeed, vspeed);
    double slower = s - kSlow;
    // Stops outright near zero, so braking never reverses it, and s of 0 is never divided by. At
    // speed 0.04 only 0.015 would remain, below accel 0.025.
    if (slower < accel || s == 0) {
      hspeed = vspeed = 0;
    } else {
      hspeed *= slower / s;
      vspeed *= slower / s;
    }
  }
  // Only while the player has his back to it may it move next frame.
  bool back = p && ((p->x > x + 4 && p->direct == 1) || (p->x < x - 4 && p->direct == -1));
  movenow = (is<wispelO>() ? p != nullptr : back) ? 1 : 0;
}

void wispel::defeat() {
  if (!begin_defeat()) return;
  leave_corpse(x, y, nullptr, true, direct);
  destroy();
}

void wispel::on_draw() {
  if (!sprite_index) return;
  world->draw.shadow(sprite_index, image_index, x, y, direct, 1, 0, global.shadows_obj);
  world->draw.sprite_ext(sprite_index, image_index, x, y, direct, 1, 0, image_blend, image_alpha);
}

}  // namespace pelko
