// The holdable enemies, the resting and the sliding shell, and the beetle.
#include <cmath>

#include "engine/mathx.h"
#include "engine/assets.h"
#include "engine/world.h"
#include "entities/enemy_dead.h"
#include "entities/effects.h"
#include "entities/fireball.h"
#include "entities/holdparent.h"
#include "entities/muncher.h"
#include "game/contents.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"
#include "game/families.h"
#include "game/globals.h"

namespace pelko {

PELKO_DEFINE_KIND(enemyparent_held)
PELKO_DEFINE_KIND(shell)
PELKO_DEFINE_KIND(shell_held)
PELKO_DEFINE_KIND(korrapod, .stored = "obj_korrapod", .contents = {-34, pic::korrapod})

namespace {
constexpr const char* kShellPicture = "spr_korrapod_shell";
constexpr const char* kShellDead = "spr_korrapod_shell_dead";

bool star_exists(const pk::World& w) { return kinds::invincibility.exists(w); }
// Key codes come as doubles from the globals. A code below 0 or from kKeys up counts as not held,
// so check() never gets a key out of range.
bool key_held(const pk::World& w, double code) {
  return code >= 0 && code < pk::Input::kKeys && w.input.check(int(code));
}
// The handler is a step of the ladder in score.h: 4 pays 2000 points, 0 pays 200.
void popup(pk::World& w, double px, double py, int handler) {
  if (pk::Instance* s = kinds::score.create(w, px, py)) s->user(handler);
}
}  // namespace

// ---------------------------------------------------------------- holdable enemies

void enemyparent_held::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<shell_held>(&enemyparent_held::hit_by_shell);
  // The star power shares the shell's handler, so hardness and hitter are treated alike for both.
  on_ref(t, kinds::invincibility, &enemyparent_held::hit_by_shell);
  t.on<fireball>(&enemyparent_held::hit_by_fireball);
  t.on<enemyparent_held>(&enemyparent_held::touch_held);
  on_ref(t, kinds::blockparent, &enemyparent_held::touch_held_block);
  t.on<enemyparent>(&enemyparent_held::touch_enemy);
}

void enemyparent_held::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, hardness);
}

void enemyparent_held::thump_at_centre(double dy) {
  world->create<spinthump>(centre_x(*this), (bbox_top() + bbox_bottom()) / 2.0 + dy);
}

// Hardness 99 and up is immune. The hitter's id must be stored before user(defeat), because
// knocked_out() runs inside that call and takes the throw direction from it.
void enemyparent_held::hit_by_shell(pk::Instance& s) {
  if (hardness >= 99 || !alive()) return;
  thump_at_centre(-8);
  knock_hitter_ = s.id;
  user(defeat);
}

void enemyparent_held::hit_by_fireball(pk::Instance& f) {
  if (hardness >= 99 || !alive()) return;
  knock_hitter_ = f.id;
  user(defeat);
  f.user(0);  // the arrow bursts
}

// Both are knocked out, but only if the other one is carried or moving vertically; two lying side
// by side leave each other alone. Each gets the other's id as its hitter before its own defeat.
// The alive() tests keep a pair from being scored twice.
void enemyparent_held::touch_held(pk::Instance& other) {
  auto& o = static_cast<enemyparent_held&>(other);
  if (hardness >= 99 || !alive() || !o.alive() || !(o.held == 1 || o.vspeed != 0)) return;
  world->audio.play("snd_kick", 5);
  knock_hitter_ = o.id;
  user(defeat);
  popup(*world, x - 8, y, 4);
  thump_at_centre(0);
  o.knock_hitter_ = id;
  o.user(defeat);
}

// Reacts only to a block on its way up, and only from above it: with the block's previous y at
// 100, the bottom edge must be above 105.
void enemyparent_held::touch_held_block(pk::Instance& b) {
  if (held == 1 || !(b.vspeed < 0) || !(bbox_bottom() < b.yprevious + 5) || !alive()) return;
  world->audio.play("snd_kick", 5);
  // In a resting shell this flip destroys the object, yet the lines below still read its box and
  // its world. They depend on destroy() leaving the object in memory for now.
  user(flip);
  thump_at_centre(0);
  popup(*world, centre_x(*this) - 8, (bbox_top() + bbox_bottom()) / 2.0, 0);
}

// Only a carried one strikes enemies, and it is used up by the blow. An immune enemy (hardness 99
// and up) stops neither: the carried one stays whole too.
void enemyparent_held::touch_enemy(pk::Instance& e) {
  if (held != 1 || !alive() || level_of(*world).editing()) return;
  auto& en = static_cast<enemyparent&>(e);
  if (en.hardness >= 99 || !en.alive()) return;
  world->audio.play("snd_kick", 5);
  enemyparent::strike(en, *this, enemyparent::hit);
  knock_hitter_ = e.id;
  user(defeat);
}

void enemyparent_held::on_user(int n) {
  if (n == defeat) {
    if (alive()) knocked_out();
  } else if (n == flip) {
    // The plain hop: a small upward speed, weaker in water, and one pixel of lift. The resting
    // shell handles flip itself and does not come here.
    vspeed = swimming == 1 ? -1 : -3;
    y -= 1;
  } else {
    holdparent::on_user(n);
  }
}

// The hitter is kept as an id and looked up on use, since it may be gone by then. Falling back to
// this object gives throw_rule() a valid reference even when no hitter is found.
const pk::Instance& enemyparent_held::knock_hitter() const {
  if (pk::Instance* h = world->find_any(knock_hitter_)) return *h;
  return *this;
}

void enemyparent_held::knocked_out() {
  enemy_dead* d = world->create<enemy_dead>(x, y);
  if (d) {
    d->sprite_index = sprite_index.get();
    d->hspeed = throw_rule(knock_hitter(), *this);
  }
  // Goes even when no corpse could be created.
  destroy();
}

// ---------------------------------------------------------------- resting shell

void shell::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&shell::touch_shell_player);
}

void shell::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, kickme);
}

void shell::on_create() {
  holdparent::on_create();
  set_sprite(kShellPicture);
  image_speed = 0;
  kickme = 0;
  // Until this alarm sets kickme, touch_shell_player() ignores the player, so a new shell is not
  // kicked or picked up at once.
  alarm[2] = 4;
}

void shell::on_begin_step() {
  // Tested at every step, not once at creation, because the makers of a shell replace its picture
  // after on_create() has run.
  if (sprite_index && sprite_index.get()->name == kShellPicture) hardness = 1;
}

void shell::on_timer(int slot) {
  if (slot == 2) kickme = 1;
  holdparent::on_timer(slot);
}

// Only creates the slider, with this shell's picture; the caller must destroy the resting shell,
// or both would remain. When slow_after runs out, shell_held::on_timer() cuts the speed.
pk::Instance* shell::slide_off(double speed, int slow_after) {
  shell_held* s = world->create<shell_held>(x, y);
  if (!s) return nullptr;
  s->sprite_index = sprite_index.get();
  s->hspeed = speed;
  s->alarm[shell_held::slow_slot] = slow_after;
  return s;
}

void shell::touch_shell_player(pk::Instance& other) {
  if (kickme != 1 || star_exists(*world) || held == 1 || !alive()) return;
  auto& p = static_cast<playerparent&>(other);
  // Picking up comes before stomping and kicking, so a player able to hold the shell never kicks
  // it by the same touch.
  if (canhold(*world) && inwall == 0) {
    pick_up(p);
    return;
  }
  // The shell's own speed shifts the limit: with its top at 100 and at rest, the player's bottom
  // must be above 105; with the shell falling at 2, above 103.
  bool falling_on = p.vspeed > 0 && p.bbox_bottom() < bbox_top() - vspeed + 5;
  if (p.stompstyle == 1 && falling_on) {
    // A spin-stomp breaks what a plain stomp only kicks.
    p.user(playerparent::bounce);
    world->create<spinsmoke>(centre_x(*this) - 8, (bbox_top() + bbox_bottom()) / 2.0 - 8);
    destroy();
  } else if (vspeed >= 0 && p.stompstyle != 1) {
    world->audio.play("snd_kick", 5);
    world->create<spinthump>(x + 8, y + 8);
    // The pose is left out while the player carries something; the kick itself still happens.
    if (p.holding == 0) p.user(playerparent::kick_pose);
    bool water = water_flag() == 1;
    slide_off((water ? kKickWater : kKick) * (p.direct == 1 ? 1 : -1), 60);
    destroy();
  }
}

void shell::on_user(int n) {
  if (n == release) {
    shell_release();
  } else if (n == flip) {
    // Flipping replaces the shell with a new one, whose kickme starts at 0 again. The picture is
    // copied after create(), since on_create() sets the default one.
    shell* s = world->create<shell>(x, y);
    if (s) {
      s->sprite_index = sprite_index.get();
      s->vspeed = water_flag() == 1 ? -2 : -5;
      s->hspeed = 0.6 * throw_rule(knock_hitter(), *this);
    }
    destroy();
  } else {
    enemyparent_held::on_user(n);
  }
}

void shell::knocked_out() {
  enemy_dead* d = world->create<enemy_dead>(x + 8, y + 8);
  if (d) {
    d->sprite_index = world->assets.find_sprite(kShellDead);
    d->girar = 1;
    d->hspeed = throw_rule(knock_hitter(), *this);
  }
  destroy();
}

// Letting go has three outcomes, tested in this order: down drops it, up (with apariencia 2)
// throws it upward still as a resting shell, anything else sends it sliding. With both keys held,
// down wins. Without a player nothing happens.
void shell::shell_release() {
  playerparent* p = level_of(*world).player();
  if (!p) return;
  bool water = water_flag() == 1;
  if (key_held(*world, global.abajo)) {
    base_release(0.5);
    return;
  }
  if (key_held(*world, global.arriba) && global.apariencia == 2) {
    world->audio.play("snd_kick", 5);
    p->user(playerparent::kick_pose);
    p->stompstyle = 0;
    world->create<spinthump>(x, y);
    // A standing player throws straight up; a moving one adds 0.5 toward the side he faces.
    hspeed = p->hspeed == 0 ? 0 : 0.5 * p->direct;
    vspeed = water ? -3.5 : -7;
    if (water) swimming = 1;
    if (overlaps_solid()) inwall = 1;
    return;
  }
  if (vspeed < 0) return;
  world->audio.play("snd_kick", 5);
  p->user(playerparent::kick_pose);
  p->stompstyle = 0;
  world->create<spinthump>(x, y);
  // Inside terrain it stays a resting shell marked inwall, which also bars picking it up again,
  // instead of a slider starting in the wall.
  if (overlaps_solid()) {
    inwall = 1;
    return;
  }
  slide_off((water ? kKickWater : kThrow) * (p->direct == 1 ? 1 : -1), 25);
  destroy();
}

void shell::on_draw() {
  if (!sprite_index) return;
  // Only the drawing is rounded to whole pixels; x and y keep their fractions for the movement.
  world->draw.sprite_ext(sprite_index, image_index, std::round(double(x)), std::round(double(y)),
                         1, 1, shake, image_blend, image_alpha);
}

// ---------------------------------------------------------------- sliding shell

void shell_held::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<enemyparent>(&shell_held::touch_any_enemy);
  t.on<playerparent>(&shell_held::touch_shell_player);
  // Must follow Super::contacts(), which would otherwise enter its block handler again after the
  // removal.
  if (const pk::KindDesc* b = kinds::blockparent.get()) t.remove(b);
}

void shell_held::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, harmplayer, last_hspeed);
}

bool shell_held::beetle_picture() const {
  return sprite_index && sprite_index.get()->name == kShellPicture;
}

void shell_held::on_create() {
  set_sprite(kShellPicture);
  image_speed = 0.2;
  // The kicker may still overlap the new slider, so it starts harmless; on_step() arms it.
  harmplayer = 0;
  hardness = 1;
  depth = -15;
}

void shell_held::on_timer(int slot) {
  if (slot == slow_slot && hspeed != 0) {
    double s = water_flag() == 1 ? kSlowWater : kSlow;
    // Sets a fixed speed and keeps the direction. A slider standing still is left alone.
    hspeed = hspeed > 0 ? s : -s;
  } else if (slot == hard_slot) {
    // Ends the hardness of 100 given by a wall turn, but only once no probe lies in its box,
    // stretched 8 down, and no block touches it. Otherwise the alarm is set to 1 to try again.
    bool probe = kinds::bump_probe.in_rect(*world, bbox_left(), bbox_top(), bbox_right(),
                                            bbox_bottom() + 8, false, this) != nullptr;
    bool block = !kinds::blockparent.touching(*this).empty();
    if (!probe && !block)
      hardness = beetle_picture() ? 1 : 0;
    else
      alarm[hard_slot] = 1;
  }
}

void shell_held::touch_any_enemy(pk::Instance& e) {
  // Only takes health, 1 plus ataque: with ataque 2 it takes 3. The enemy's own code acts on the
  // loss, as wispel::on_step() does.
  static_cast<enemyparent&>(e).heath -= 1 + global.ataque;
}

void shell_held::touch_shell_player(pk::Instance& p) {
  if (harmplayer == 0) return;
  touch_player(p);
}

void shell_held::on_step() {
  if (level_of(*world).editing()) return;
  swimming = water_flag();
  // Kept from before the wall test, so that a changed hspeed below means the shell turned in this
  // step.
  double h0 = hspeed, v0 = vspeed;
  (void)v0;
  slide_wall_turn();
  slide_vertical_step();
  // The vertical step destroys a shell that fell out of the scene; nothing may be spawned for it
  // after that.
  if (!alive()) return;
  if (hspeed != h0) {
    if (!outside_view(*this)) world->audio.play("snd_bump", 3);
    hardness = 100;
    alarm[hard_slot] = 2;
    // Placed where the old speed was leading, into the wall: from x 100 with speed 3 it lies at
    // 103.
    kinds::bump_probe.create(*world, x + h0, y);
  }
  if (vspeed < 0) kinds::bump_probe.create(*world, x, y - 7);
  last_hspeed = h0;
  pk::Instance* p = level_of(*world).player();
  bool apart = !p || !world->overlap(*this, x, y, *p);
  // Solids on both sides, for x 100 at 84 and 132, arm the shell even while it overlaps the
  // player, as it has no room to slide clear.
  bool pinned = world->at_point(x - 16, y, solid::desc(), false, this) &&
                world->at_point(x + 32, y, solid::desc(), false, this);
  if (apart || pinned) harmplayer = 1;
}

void shell_held::slide_wall_turn() {
  const pk::KindDesc* sol = &solid::desc();
  const pk::KindDesc* mun = &muncher::desc();
  const pk::KindDesc* gr = &onewaygate_right::desc();
  if (!wall_ahead({sol, mun}, {sol, mun, gr})) return;
  // Turn first, then push out, so the shell does not begin the next step still inside what turned
  // it.
  hspeed = -hspeed;
  push_out(sol, +1);
  push_out(sol, -1);
  push_out(mun, +1);
  push_out(mun, -1);
  push_out(gr, -1);
}

void shell_held::slide_vertical_step() {
  const pk::KindDesc& slope = slopeparent::desc();
  auto in = [&](double x1, double y1, double x2, double y2, const pk::KindDesc& k, bool exact) {
    return world->in_rect(x1, y1, x2, y2, k, exact, this) != nullptr;
  };
  if (vspeed > 0) {
    if (pk::Instance* sup = landing_support()) y = snapped_y(sup->y);
    vspeed = std::min(vspeed, kFallAir);
  }
  double l = bbox_left(), r = bbox_right(), b = bbox_bottom();
  // Going downhill: a slope within 4 below the feet but none 4 above them pulls the shell down, so
  // it follows the slope instead of running off into the air.
  if (in(l, b, r, b + 4, slope, true) && !in(l, b - 4, r, b - 4, slope, true) && vspeed == 0)
    y += 4;
  // The box is read again because y may just have changed.
  l = bbox_left(), r = bbox_right(), b = bbox_bottom();
  // Going uphill: lifts the shell pixel by pixel until its lowest 4 rows are clear of the slope.
  // The limit of 64 ends the loop inside deep terrain.
  if (in(l, b - 4, r, b, slope, true) && !in(l, b - 8, r, b - 8, slope, true))
    for (int n = 0; n < 64 && in(bbox_left(), bbox_bottom() - 4, bbox_right(), bbox_bottom(),
                                 slope, true);
         ++n)
      y -= 1;
  l = bbox_left(), r = bbox_right();
  bool water = swimming == 1;
  if (on_ground()) {
    gravity = 0;
    if (vspeed > 0) vspeed = 0;
  } else {
    gravity = water ? 0.1 : kGravityAir;
    vspeed = std::min(vspeed, water ? 0.6 : kFallAir);
  }
  if (vspeed < 0) {
    double t = bbox_top();
    // Looks ahead over the whole rise: with the top at 100 and vspeed -5 it searches from 94 to
    // 99, so a fast shell does not skip a thin ceiling.
    if (in(l + 1, t + vspeed - 1, r - 1, t - 1, solid::desc(), true)) {
      for (int n = 0; n < 64 && in(bbox_left() + 1, bbox_top(), bbox_right() - 1, bbox_top(),
                                   solid::desc(), true);
           ++n)
        y += 1;
      vspeed = 0;
    }
  }
  if (bbox_top() > world->scene_height) destroy();
}

void shell_held::on_user(int n) {
  if (n == bump) {
    // A bump turns it back into a resting shell, flipped up.
    shell* s = world->create<shell>(x, y);
    if (s) {
      s->sprite_index = sprite_index.get();
      s->vspeed = water_flag() == 1 ? -2 : -5;
      s->hspeed = 0.6 * throw_speed();
    }
    destroy();
  } else if (n == hit) {
    // Stops here when begin_defeat() refuses, so no corpse is made.
    if (!begin_defeat()) return;
    enemy_dead* d = world->create<enemy_dead>(x + 8, y + 8);
    if (d) {
      d->sprite_index = world->assets.find_sprite(kShellDead);
      d->girar = 1;
      d->hspeed = throw_speed();
    }
    destroy();
  } else {
    enemyparent::on_user(n);
  }
}

// ---------------------------------------------------------------- beetle

void korrapod::on_create() {
  set_sprite("spr_korrapod");
  // The beetle never walks: it replaces itself with a resting shell, 2 higher, as soon as it is
  // created.
  world->create<shell>(x, y - 2);
  destroy();
}

}  // namespace pelko
