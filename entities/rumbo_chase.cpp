/*
 * Drives the chasers through their hunt and their defeat. hunt_step() runs the inherited enemy
 * step and then steers towards target(), while own_vertical_step() answers user handler vstep and
 * sets gravity to 0 when the chaser stands. Tool contacts only take health; the next hunt_step()
 * sends hit to itself once none is left, and there plain chasers and bosses part ways. Both end in
 * destroy(), whose on_destroy() gives the reward. global.nivel sets the strength of a new plain
 * chaser, and a beaten boss can change it.
 */
#include "entities/rumbo_chase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/mathx.h"
#include "engine/world.h"
#include "entities/enemy_dead.h"
#include "entities/fireball.h"
#include "entities/pickups.h"
#include "entities/pinchos.h"
#include "entities/swings.h"
#include "game/context.h"
#include "game/contents.h"
#include "game/kind_refs.h"
#include "game/store.h"
#include "game/globals.h"
#include "game/families.h"

namespace pelko {

PELKO_DEFINE_KIND(rumbo_chase, .stored = "obj_rumbo_chase", .contents = {-62, pic::rumbo_chase})
PELKO_DEFINE_KIND(rumbo_chase_boss, .stored = "obj_rumbo_chase_boss")
PELKO_DEFINE_KIND(rumbo_chase_boss2, .stored = "obj_rumbo_chase_boss2")
PELKO_DEFINE_KIND(rumbo_chase_boss3, .stored = "obj_rumbo_chase_boss3")
PELKO_DEFINE_KIND(rumbo_chase_boss4, .stored = "obj_rumbo_chase_boss4")
PELKO_DEFINE_KIND(rumbo_chase_boss5, .stored = "obj_rumbo_chase_boss5")
PELKO_DEFINE_KIND(rumbo_chase_boss6, .stored = "obj_rumbo_chase_boss6")

namespace {

pk::Instance* player_of(const pk::World& w) { return level_of(w).player(); }

}  // namespace

// ---------------------------------------------------------------- shared

void chaser_common::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<hacha>(&chaser_common::touch_axe);
  t.on<espada>(&chaser_common::touch_sword);
  t.on<fireball>(&chaser_common::touch_fireball);
  t.on<pinchos>(&chaser_common::touch_spikes);
  t.on<solid>(&chaser_common::touch_solid);
  on_ref(t, kinds::lava_decoration, &chaser_common::touch_lava);
}

void chaser_common::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, charge, random_target, wings);
}

void chaser_common::on_create() {
  enemyparent::on_create();
  hardness = 0;
  direct = 1;
  charge = 0;
  random_target = double(world->rng.irandom(1));
  wings = 0;
  image_speed = 0.2;
  depth = -50;
  alarm[charge_slot] = 2;
  alarm[jump_slot] = 100;
}

void chaser_common::on_timer(int slot) {
  if (slot == charge_slot) charge = 1;
  // The stage is read when the alarm fires: at 5 or below it is not set again, so the timed jumps
  // end there. Above 5 the next one comes some 60 to 120 steps later.
  if (slot == jump_slot && global.nivel > 5) {
    vspeed = kJump;
    alarm[jump_slot] = 60 + int(std::floor(world->rng.random(60)));
  }
}

// A chaser that drew 1 gets null when there is no spring; it does not fall back on the player.
pk::Instance* chaser_common::target() const {
  if (random_target == 1) {
    return kinds::spring.first(*world);
  }
  return player_of(*world);
}

void chaser_common::on_step() { hunt_step(); }

void chaser_common::hunt_step() {
  if (level_of(*world).editing()) return;
  // y grows downwards: with the player at y 100, the extra lift comes at each step while the
  // chaser is below 300.
  if (pk::Instance* p = player_of(*world))
    if (y > p->y + kFarBelow) vspeed -= kRise;
  double before = hspeed;
  enemy_step();
  // enemy_step() can end the instance, and a dead one must not steer or be defeated again.
  if (!alive()) return;
  bool water = swimming == 1;
  if (hspeed != before) {
    // A wall or a push from a neighbour: turn at full speed and hop.
    hspeed = pk::sign(hspeed) * 1.5 * (water ? 0.6 : 1);
    // Gravity 0 is the mark own_vertical_step() leaves for standing, so the hop starts only from
    // the ground.
    if (gravity == 0) {
      vspeed = -1.5;
      y -= 1;
    }
  }
  pk::Instance* t = target();
  // No target counts as one to the left, so the chaser keeps moving.
  bool left = !t || t->x < x;
  if (charge == 1) {
    double top = water ? kTopWater : kTop;
    // Turning from -1.5 to 1.5 takes 93 steps of 0.0324, so a chaser runs well past its target
    // before coming back.
    hspeed = std::clamp(hspeed + (left ? -kHuntAccel : kHuntAccel), -top, top);
  }
  direct = left ? -1 : 1;
  if (heath <= 0) user(hit);  // the enemy itself is the hitter
}

void chaser_common::on_user(int n) {
  if (n == vstep)
    own_vertical_step();
  else
    enemyparent::on_user(n);
}

void chaser_common::own_vertical_step() {
  const pk::KindDesc& slope = slopeparent::desc();
  // These read the box anew at each call, because the lifts below change y between tests.
  auto l = [this] { return double(bbox_left()); };
  auto r = [this] { return double(bbox_right()); };
  auto b = [this] { return double(bbox_bottom()); };
  auto slope_in = [&](double y1, double y2) {
    return world->in_rect(l(), y1, r(), y2, slope, true, this) != nullptr;
  };

  if (vspeed > 0) {
    if (pk::Instance* sup = landing_support()) y = snapped_y(sup->y);
    vspeed = std::min(vspeed, kFallAir);
  }

  // On a slope these kinds lift themselves instead of stepping down.
  bool boss = is_boss();
  // Bosses look for a slope up to 4 px beneath the feet, plain chasers 1 px. The second test
  // leaves out a slope that already reaches higher, which the next block deals with.
  if (vspeed == 0 && (boss ? slope_in(b(), b() + 4) && !slope_in(b() - 4, b() - 4)
                           : slope_in(b(), b() + 1) && !slope_in(b() - 4, b())))
    y -= 4;

  // A slope that still shows 8 px above the feet is too deep to be lifted out of. The count of 512
  // bounds the loop.
  if ((boss ? slope_in(b() - 4, b()) : slope_in(b() - 1, b())) && !slope_in(b() - 8, b() - 8))
    for (int n = 0; n < 512 && slope_in(b() - 4, b()); ++n) y -= 1;

  double L = l(), R = r();
  if (on_ground()) {
    gravity = 0;
    // A negative vspeed is a jump just begun; clearing it while the feet still touch would cancel
    // the jump.
    if (vspeed >= 0) vspeed = wings != 0 ? kWingJump : 0;
  } else {
    gravity = kGravityAir;
  }

  // A ceiling does not stop it: it comes up through.
  if (vspeed < 0) {
    // The test covers the strip this step would rise into: at vspeed -6, from 7 px to 1 px above
    // the head. The sides are drawn in by 1 px so that a wall alongside does not count.
    double t = bbox_top();
    if (world->in_rect(L + 1, t + vspeed - 1, R - 1, t - 1, solid::desc(), true, this)) {
      for (int n = 0; n < 512 && world->in_rect(l() + 1, bbox_top(), r() - 1, bbox_top(),
                                                solid::desc(), true, this);
           ++n)
        y -= 1;
      vspeed = 0;
    }
  }

  // Dropping out of the scene bypasses the hit handler, so there is no corpse and no stage change,
  // but on_destroy() still gives its reward.
  if (bbox_top() > world->scene_height) destroy();
}

// With lenar 10 the axe takes 2; with ataque 5 the sword takes 6 and a fireball 1.8. Bosses lose
// the full 6 to a fireball.
double chaser_common::axe_cost() const { return 1 + 0.1 * global.lenar; }
double chaser_common::sword_cost() const { return 1 + global.ataque; }
double chaser_common::fireball_cost() const { return (1 + global.ataque) * 0.3; }

void chaser_common::touch_axe(pk::Instance&) { heath -= axe_cost(); }
void chaser_common::touch_sword(pk::Instance&) { heath -= sword_cost(); }
void chaser_common::touch_fireball(pk::Instance&) { heath -= fireball_cost(); }
void chaser_common::touch_spikes(pk::Instance&) { vspeed = kJump; }
void chaser_common::touch_solid(pk::Instance& s) {
  // A solid that starts higher than the chaser's y lifts it by 32 px per contact, which brings it
  // up through the ground.
  if (y > s.y) y -= 32;
}
void chaser_common::touch_lava(pk::Instance&) { y -= 300; }

void chaser_common::on_draw() {
  pk::Draw& d = world->draw;
  if (sprite_index) {
    d.shadow(sprite_index, image_index, x, y, direct, 1, 0, global.shadows_obj);
    d.sprite_ext(sprite_index, image_index, x, y, direct, 1, 0, image_blend, image_alpha);
  }
  char text[32];
  // Tool costs have fractions, so the label is rounded to hundredths.
  std::snprintf(text, sizeof text, "%g", std::round(heath * 100) / 100);
  d.font = global.font;
  d.text(x, y, text);
}

// ---------------------------------------------------------------- plain chaser

void rumbo_chase::contacts(pk::ContactTable& t) { Super::contacts(t); }

void rumbo_chase::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, look);
}

// These limits are repeated for look in on_create() and must change with it. Stages 7, 13 and 22,
// which bosses lead to, are each the first with a new picture.
const char* rumbo_chase::look_picture(double stage) {
  if (stage > 21) return "spr_rumbo_chase4";
  if (stage > 12) return "spr_rumbo_chase3";
  if (stage > 6) return "spr_rumbo_chase2";
  return "spr_rumbo_chase";
}

void rumbo_chase::on_create() {
  chaser_common::on_create();
  // A chaser made at stage 7 starts with 21 health; later stage changes do not touch it.
  heath = 3 * global.nivel;
  const char* pic = look_picture(global.nivel);
  look = global.nivel > 21 ? 4 : global.nivel > 12 ? 3 : global.nivel > 6 ? 2 : 1;
  set_sprite(pic);
}

void rumbo_chase::on_user(int n) {
  if (n != hit) {
    chaser_common::on_user(n);
    return;
  }
  // When begin_defeat() refuses, nothing is counted, stored or destroyed.
  if (!begin_defeat()) return;
  leave_corpse(x, y + 8, nullptr, true, direct);
  world->audio.play("snd_defeat_kick", 6);
  global.smiles_kill += 1;
  store_write("smiles_kill", global.smiles_kill);
  destroy();
}

// Gone for any reason but the end of the scene: a smile is left behind.
void rumbo_chase::on_destroy() { world->create<smile>(x, y); }

// ---------------------------------------------------------------- bosses

void chase_boss::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&chase_boss::touch_boss_player);
  t.on<solid>(&chase_boss::touch_boss_solid);
  t.on<hacha>(&chase_boss::touch_boss_axe);
  t.on<espada>(&chase_boss::touch_boss_sword);
  // Must come after Super::contacts(), which adds the lava contact. Without this, lava would throw
  // bosses up 300 px too.
  if (const pk::KindDesc* lava = kinds::lava_decoration.get()) t.remove(lava);
}

void chase_boss::on_create() {
  chaser_common::on_create();
  // The concrete boss answers traits(), so one on_create() serves them all.
  const Traits& tr = traits();
  heath = tr.heath;
  set_sprite(tr.picture);
}

double chase_boss::axe_cost() const { return traits().axe ? chaser_common::axe_cost() : 0; }
double chase_boss::sword_cost() const { return 1 + global.ataque; }
double chase_boss::fireball_cost() const { return 1 + global.ataque; }

void chase_boss::touch_boss_player(pk::Instance& p) { p.user(playerparent::hurt); }
void chase_boss::touch_boss_solid(pk::Instance& s) {
  if (traits().climbs_solid && s.y < y) y -= 10;
}
void chase_boss::touch_boss_axe(pk::Instance& a) {
  if (!traits().axe) return;
  heath -= axe_cost();
  // Removing the axe at its first contact keeps one swing from taking health again and again.
  if (traits().axe_consumed) a.destroy();
}
void chase_boss::touch_boss_sword(pk::Instance& s) {
  heath -= sword_cost();
  if (traits().sword_consumed) s.destroy();
}

void chase_boss::on_user(int n) {
  if (n == hit)
    defeat();
  else
    chaser_common::on_user(n);
}

void chase_boss::defeat() {
  if (!begin_defeat()) return;
  leave_corpse(x, y + 8, nullptr, true, direct);
  const Traits& tr = traits();
  // smiles_kill is read before destroy(), so this boss's own kill does not help: at 34 the stage
  // stays. Three bosses share 28 to 29; once one has moved the stage on, the others no longer
  // match it.
  bool step = tr.stage_from < 0 || (global.smiles_kill > 34 && global.nivel == tr.stage_from);
  if (step) {
    // Set before the chasers are created, because their on_create() reads it: at stage 7 each of
    // the six starts with 21 health.
    global.nivel = tr.stage_to;
    world->audio.play("snd_path_open", 8);
    store_write("nivel", global.nivel);
    if (pk::Instance* p = player_of(*world))
      for (int pair = 0; pair < 3; ++pair) {
        world->create<rumbo_chase>(p->x + 300, p->y - 200);
        world->create<rumbo_chase>(p->x - 300, p->y - 200);
      }
  }
  destroy();
}

// Gone for any reason but the end of the scene: three smiles and a kill,
// paid once.
void chase_boss::on_destroy() {
  if (paid_) return;
  paid_ = true;
  global.smile += 3;
  store_write("smile", global.smile);
  global.smiles_kill += 1;
  store_write("smiles_kill", global.smiles_kill);
}

// The values fill Traits by position, so a row must keep the order of the struct. Each boss class
// holds one constant table, built at its first traits() call.
#define PK_BOSS_TRAITS(Name, ...)                         \
  const chase_boss::Traits& Name::traits() const {        \
    static const Traits t{__VA_ARGS__};                   \
    return t;                                             \
  }
//             heath  axe    axe gone sword gone climbs  from  to   picture
PK_BOSS_TRAITS(rumbo_chase_boss, 2700, false, false, false, true, -1, 7, "spr_rumbo_chase_boss")
PK_BOSS_TRAITS(rumbo_chase_boss2, 800, false, false, false, false, 21, 22, "spr_rumbo_chase_boss2")
PK_BOSS_TRAITS(rumbo_chase_boss3, 4500, true, false, false, false, 12, 13, "spr_rumbo_chase_boss3")
PK_BOSS_TRAITS(rumbo_chase_boss4, 1800, true, true, true, false, 28, 29, "spr_rumbo_chase_boss4")
PK_BOSS_TRAITS(rumbo_chase_boss5, 1800, true, false, false, false, 28, 29, "spr_rumbo_chase_boss5")
PK_BOSS_TRAITS(rumbo_chase_boss6, 1800, true, false, false, false, 28, 29, "spr_rumbo_chase_boss6")
#undef PK_BOSS_TRAITS

void rumbo_chase_boss::on_create() { chase_boss::on_create(); }
void rumbo_chase_boss2::on_create() {
  chase_boss::on_create();
  // One of these at a time.
  for (rumbo_chase_boss2* o : world->all<rumbo_chase_boss2>())
    if (o != this && o->alive()) {
      destroy();
      return;
    }
}
void rumbo_chase_boss3::on_create() {
  chase_boss::on_create();
  // 150 is above the 34 that defeat() asks for, so unless the count drops meanwhile, only stage 12
  // is left to be met.
  global.smiles_kill = 150;
}
void rumbo_chase_boss4::on_create() { chase_boss::on_create(); }
void rumbo_chase_boss5::on_create() { chase_boss::on_create(); }
void rumbo_chase_boss6::on_create() { chase_boss::on_create(); }

}  // namespace pelko
