/*
 * Moves an object between free, stuck in a wall (inwall) and carried (held). A free object runs
 * its physics in on_step; touching the player with the grab key down leads to pick_up(), after
 * which on_step does nothing and on_end_step places it through carry(). When the key goes up,
 * carry() calls let_go(), which clears the carrying state and then runs the release handler for a
 * drop or a throw. held here and holding on the player have to agree, or the player could not pick
 * up anything again.
 */
#include "entities/holdparent.h"

#include <algorithm>
#include <cmath>

#include "engine/mathx.h"
#include "engine/world.h"
#include "entities/effects.h"
#include "entities/muncher.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/families.h"
#include "game/globals.h"

namespace pelko {

PELKO_DEFINE_KIND(holdparent)

namespace {
playerparent* the_player(const pk::World& w) { return level_of(w).player(); }
// The range test comes before the cast, so a code outside the key table reads as not held.
bool key_held(const pk::World& w, double code) {
  return code >= 0 && code < pk::Input::kKeys && w.input.check(int(code));
}
// Where the shake puts a carried object, one step per firing.
constexpr double kShake[] = {-2, -2, -7, -7, -13, -13};
}  // namespace

bool canhold(const pk::World& w) {
  playerparent* p = the_player(w);
  // pick_up() sets holding to 2, so a second object touched in the same frame is refused here.
  if (!p || !key_held(w, global.lanzar_agarrar) || p->holding != 0 || p->state >= 3 ||
      p->disablecontrols != 0)
    return false;
  return !(global.apariencia == 1 && p->isduck == 1);
}

void holdparent::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&holdparent::touch_player);
  if (const pk::KindDesc* b = kinds::blockparent.get())
    t.set(b, [](pk::Instance& s, pk::Instance& o) { static_cast<holdparent&>(s).touch_block(o); });
}

void holdparent::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, held, inwall, direct, shake);
}

void holdparent::on_create() {
  direct = 1;
  // let_go() restores this depth, so a kind that sets its own depth after this call loses it on
  // the first release.
  base_depth_ = int(depth);
}

bool holdparent::overlaps_solid() const { return world->place_meeting(*this, x, y, solid::desc()); }

bool holdparent::on_slope() const {
  return world->in_rect(bbox_left(), bbox_top(), bbox_right(), bbox_bottom(),
                        slopeparent::desc(), true, this) != nullptr;
}

void holdparent::on_step() {
  if (held == 1 || !the_player(*world) || level_of(*world).editing()) return;
  swimming = water_flag();
  bool water = swimming == 1;
  if (inwall == 0) {
    physics_step();
    if (!alive()) return;
    if (gravity == 0) {
      double f = water ? 0.0375 : 0.075;
      // A speed below one friction step becomes 0; subtracting 0.075 from 0.05 would turn it to
      // -0.025 and leave it jittering.
      hspeed = std::fabs(hspeed) < f ? 0 : hspeed - pk::sign(hspeed) * f;
    }
    if (vspeed < 0 && world->in_rect(bbox_left(), bbox_top() + 4, bbox_right(), bbox_bottom() - 1,
                                     solid::desc(), false, this)) {
      hspeed = vspeed = gravity = 0;
      inwall = 1;
    }
  }
  // Tested again rather than as an else, so an object that got stuck just above starts moving out
  // in the same step.
  if (inwall == 1) {
    hspeed = -0.05;
    const pk::KindDesc& sol = solid::desc();
    // The right edge is cleared by moving left, then the left edge by moving right. The limit of
    // 64 ends the loop inside a wide wall; inwall then stays 1 and the next step goes on.
    for (int n = 0; n < 64; ++n) {
      int r = bbox_right(), t = bbox_top() + 4, b = bbox_bottom() - 4;
      if (!world->in_rect(r, t, r, b, sol, true, this)) break;
      x -= 1;
    }
    for (int n = 0; n < 64; ++n) {
      int l = bbox_left(), t = bbox_top() + 4, b = bbox_bottom() - 4;
      if (!world->in_rect(l, t, l, b, sol, true, this)) break;
      x += 1;
    }
    if (!world->in_rect(bbox_left(), bbox_top() + 4, bbox_right(), bbox_bottom() - 1, sol, false,
                        this))
      inwall = 0;
  }
}

void holdparent::touch_player(pk::Instance& other) {
  if (held == 1) return;
  auto& p = static_cast<playerparent&>(other);
  // With the object's top at 100 and vspeed 0, a falling player with feet at 104 stomps it, while
  // feet at 106 can pick it up. At exactly 105 neither happens.
  if (p.bbox_bottom() < bbox_top() - vspeed + 5 && p.vspeed > 0) {
    user(stomped);
  } else if (canhold(*world) && inwall == 0 && p.bbox_bottom() > bbox_top() + 5) {
    pick_up(p);
  }
}

void holdparent::pick_up(playerparent& p) {
  p.holding = 2;
  held = 1;
  depth = p.depth - 1;
  gravity = hspeed = vspeed = 0;
}

void holdparent::touch_block(pk::Instance& b) {
  if (held == 1 || !(b.vspeed < 0)) return;
  vspeed = swimming == 1 ? -1.5 : -4;
}

void holdparent::on_timer(int slot) {
  if (slot != shake_slot) return;
  playerparent* p = the_player(*world);
  if (!p) return;
  int step = int(shake) % 6;
  x = p->x + kShake[step];
  shake = (step + 1) % 6;
}

void holdparent::on_end_step() {
  if (held != 1) return;
  // Done in the end step so that the object follows the position the player reached in this frame.
  carry(the_player(*world));
}

void holdparent::carry(playerparent* p) {
  swimming = 0;
  vspeed = 0;
  // Without a player it is freed where it is, and the release handler is skipped because a throw
  // needs his facing and speed.
  if (!p) {
    held = 0;
    return;
  }
  bool small = global.powerup == 0;
  bool style2 = global.apariencia == 2;
  bool down = key_held(*world, global.abajo);
  if (p->stompstyle == 1 && p->holding == 2) {
    // Set again on each call, so on_timer keeps stepping x through the shake table while this pose
    // lasts; only y and depth are set here.
    alarm[shake_slot] = 1;
    depth = p->depth - 1;
    y = p->y + (small ? 15 : 12);
  } else {
    if (style2 && water_flag() == 1) p->vspeed = down ? 0.5 : -1;
    // The offset is uneven: facing right gives p->x + 3, facing left p->x - 19, and turning p->x -
    // 8 in between.
    x = p->turning == 1 ? p->x - 8 : p->x - 8 + 11 * p->direct;
    shake = 0;
    alarm[shake_slot] = 0;
    y = p->y + (small ? 15 : 12);
    if (style2 && down && p->state < 2) y = p->y + 16;
  }
  if (key_held(*world, global.lanzar_agarrar)) {
    p->holding = 2;
    // If the key is up but controls are disabled or key_br is set, neither branch runs and the
    // object stays in hand.
    direct = p->stompstyle == 1 ? 1 : p->direct;
  } else if (p->disablecontrols == 0 && global.key_br == 0) {
    let_go(*p);
  }
  visible = true;
}

void holdparent::let_go(playerparent& p) {
  p.holding = 0;
  y -= 1;
  held = 0;
  depth = base_depth_;
  shake = 0;
  alarm[shake_slot] = 0;
  // Comes last so that the handler works on a free object and the speeds it sets stand. If it
  // destroys the object, on_destroy() finds held at 0 and leaves the player alone.
  user(release);
}

void holdparent::on_destroy() {
  if (held != 1) return;
  // Otherwise holding would stay set and canhold() would go on refusing.
  if (playerparent* p = the_player(*world)) p->holding = 0;
}

void holdparent::on_user(int n) {
  switch (n) {
    case release:
      base_release(-1);
      break;
    case wall:
      held_wall_turn();
      break;
    case vstep:
      held_vertical_step();
      break;
    case knock:
      knock_away(*this);
      break;
    default:
      break;
  }
}

// Release: a drop with Down, an upward throw with Up in the orlan style, else
// a throw forward. `drop_speed` < 0: the dropped object takes the player's
// motion; otherwise it slides off at that speed toward his facing.
void holdparent::base_release(double drop_speed) {
  playerparent* p = the_player(*world);
  if (!p) return;
  bool water = water_flag() == 1;
  if (key_held(*world, global.abajo)) {
    // Dropped inside a wall, it is marked so that on_step pushes it out before normal physics
    // resume.
    if (overlaps_solid()) {
      inwall = 1;
      hspeed = 0;
    }
    if (!on_slope()) {
      if (drop_speed >= 0)
        hspeed = drop_speed * p->direct;
      else
        hspeed = p->hspeed == 0 ? 0.7 * p->direct : p->hspeed / 2;
    } else {
      vspeed = 0.1;
    }
    p->isduckhold = 0;
    return;
  }
  world->audio.play("snd_kick", 5);
  p->user(playerparent::kick_pose);
  p->stompstyle = 0;
  if (key_held(*world, global.arriba) && global.apariencia == 2) {
    world->create<spinthump>(x + 8, y - 2);
    hspeed = p->hspeed == 0 ? 0 : 0.5 * p->direct;
    vspeed = water ? -2 : -7;
    if (water) swimming = 1;
    if (overlaps_solid()) inwall = 1;
    return;
  }
  world->create<spinthump>(x + 8, y - 2);
  // Takes back the pixel let_go() raised it by, so the overlap test is made at the carried height.
  y += 1;
  if (!overlaps_solid()) {
    vspeed = water ? -1 : -1.5;
    if (water) swimming = 1;
    bool slope = world->in_rect(x, bbox_top(), x, bbox_bottom() - 4, slopeparent::desc(), true,
                                this) != nullptr;
    // On a slope the forward speed is left out and the upward throw is replaced by a slight fall,
    // so it settles there.
    if (!slope)
      hspeed = (water ? 1.5 : 3.5) * p->direct;
    else
      vspeed = 0.1;
  } else {
    inwall = 1;
  }
}

void holdparent::held_wall_turn() {
  const pk::KindDesc* sol = &solid::desc();
  const pk::KindDesc* mun = &muncher::desc();
  const pk::KindDesc* gl = &onewaygate_left::desc();
  const pk::KindDesc* gr = &onewaygate_right::desc();
  if (!wall_ahead({sol, mun, gl}, {sol, mun, gr})) return;
  // Turned and stopped before it is pushed out, so it does not run into the same wall again on the
  // next step.
  direct = -direct;
  hspeed = 0;  // it stops dead
  push_out(sol, +1);
  push_out(sol, -1);
  push_out(mun, +1);
  push_out(mun, -1);
  push_out(gl, +1);
  push_out(gr, -1);
}

// Settles height in order: snap to a support, follow a slope down, then decide between standing
// and falling. Each stage can change y, so the box bottom is read again before the next.
void holdparent::held_vertical_step() {
  const pk::KindDesc& top = solidtop::desc();
  const pk::KindDesc& slope = slopeparent::desc();
  double cx = x;
  auto strip_slope = [&](double y1, double y2) {
    return world->in_rect(cx - 1, y1, cx + 1, y2, slope, true, this) != nullptr;
  };
  double b = bbox_bottom();
  if (vspeed >= 0) {
    pk::Instance* sup = landing_support();
    // Puts the origin 16 above the support's top, which fits a box reaching 16 below its origin.
    // Near a slope the snap is skipped, as the slope sets the height there.
    if (sup && !level_of(*world).editing() && !strip_slope(b, b + 4)) y = sup->bbox_top() - 16;
  }
  b = bbox_bottom();
  // The slope is just below but not yet 4 pixels up inside the box, and no flat top lies there:
  // one step of 4 down keeps it on the slope.
  if (strip_slope(b, b + 4) && !strip_slope(b - 4, b - 4) && vspeed == 0 &&
      !world->in_rect(cx - 1, b + 4, cx + 1, b + 4, top, false, this))
    y += 4;
  b = bbox_bottom();
  int l = bbox_left(), r = bbox_right();
  bool standing = (world->in_rect(l, b + 1, r, b + 1, top, false, this) &&
                   !world->in_rect(l, b - 4, r, b - 4, top, false, this)) ||
                  strip_slope(b, b + 4);
  if (standing) {
    gravity = 0;
    // Landing at 4 sends it back up at 2 with hspeed halved; at 0.5 or less the bounce ends.
    if (vspeed > 0.5) {
      hspeed /= 2;
      vspeed = -vspeed / 2;
    } else if (vspeed > 0) {
      vspeed = 0;
    }
  } else if (water_flag() == 1) {
    gravity = 0.03;
    vspeed = std::min(vspeed, 0.5);
  } else {
    gravity = kGravityAir;
    vspeed = std::min(vspeed, kFallAir);
  }
  // Moving up into a ceiling, it is set down a pixel at a time until clear, 64 at most, and loses
  // its upward speed.
  if (vspeed < 0 && world->in_rect(l + 1, bbox_top() - 1, r - 1, bbox_top(), solid::desc(), true,
                                   this)) {
    for (int n = 0; n < 64 && world->in_rect(bbox_left() + 1, bbox_top(), bbox_right() - 1,
                                             bbox_top(), solid::desc(), true, this);
         ++n)
      y += 1;
    vspeed = 0;
  }
}

void holdparent::knock_away(const pk::Instance& hitter) {
  vspeed = swimming == 1 ? -2.2 : -5;
  // The knock handler passes the object itself as hitter: moving right gives 0.6, and at rest it
  // gives 0, so it goes straight up.
  hspeed = 0.6 * throw_rule(hitter, *this);
}

void holdparent::on_draw() {
  if (!sprite_index) return;
  world->draw.shadow(sprite_index, image_index, x, y, 1, 1, 0, global.shadows_obj);
  world->draw.sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, image_blend, image_alpha);
}

}  // namespace pelko
