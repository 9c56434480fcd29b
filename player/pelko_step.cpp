// The player's step: floors, slopes, the movement handler, walls, ceilings,
// ducking, water, scene bounds, chasers, tools and health, in that order.
#include <cmath>

#include "engine/mathx.h"
#include "engine/world.h"
#include "entities/swings.h"
#include "player/pelko.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "terrain/block_brick.h"
#include "terrain/block_rock.h"
#include "terrain/slopes.h"
#include "game/globals.h"
#include "terrain/blockparent.h"
#include "game/families.h"

namespace pelko {

// Order matters: landing clears the gravity that support() reads, the movement handler sets the
// speeds, and walls and ceilings then correct them. A landing or a wall can hurt and destroy the
// player, hence the alive() tests between the steps.
void pelko::on_step() {
  floor_state();
  land();
  if (!alive()) return;
  follow_slopes();
  // Swimming is tested before state, so in water the swim handler runs even if state still says
  // climbing.
  if (isswim == 1)
    user(3);
  else if (state == 3)
    user(4);
  else if (state == 4)
    user(5);
  else
    user(2);
  walls();
  if (!alive()) return;
  ceilings();
  duck_and_throw();
  water();
  if (!scene_bounds()) return;
  chasers();
  tools();
  unstick();
  // A slow recovery of one point in 1000 frames that stops at 5. A higher starting value is not
  // cut down.
  if (global.vidas < 5) global.vidas += 0.001;
  if (pressed(pk::vk::enter)) kinds::panelx.create(*world, x, y);
}

void pelko::floor_state() {
  bool night_snow = level_of(*world).night() && level_of(*world).theme_is("bg_snow");
  int b = bbox_bottom() + 1;
  snow = night_snow || world->in_rect(bbox_left(), b, bbox_right(), b, block_ice::desc()) ? 1 : 0;
}

void pelko::land() {
  if (!(vspeed > 0)) return;
  int l = bbox_left(), r = bbox_right(), b = bbox_bottom(), t = bbox_top();
  // Of the tops within this frame's fall, the highest that we came from above.
  pk::Instance* best = nullptr;
  // The search reaches down by this frame's fall, so a fast player cannot pass through a thin
  // platform.
  for (pk::Instance* s : world->all_in_rect(l, b, r, b + vspeed, solidtop::desc())) {
    double top = s->bbox_top();
    // The top is moved back to where it was a frame ago. A platform that rose from 100 to 98 has
    // prev_top 100, so feet at 103 still count as coming from above (103 < 105), though measured
    // from 98 they would not.
    double prev_top = top + (s->yprevious - s->y);
    if (!(b < prev_top + 5)) continue;
    // A top with something solid between it and the player's body is skipped, so a wall or a
    // buried tile does not serve as a floor.
    if (world->in_rect(l, t + 4, r, top - 1, solid::desc())) continue;
    if (!best || top < best->bbox_top()) best = s;
  }
  if (!best) return;
  // Puts the origin 32 pixels above the surface. The box is read again below because it moved with
  // y.
  y = best->bbox_top() - 32;
  vspeed = 0;
  gravity = 0;
  stompstyle = 0;
  if (jumpnow == 2) jumpnow = 0;
  int nb = bbox_bottom();
  if (global.brontu == 0 && kinds::pinchos.in_rect(*world, bbox_left(), nb, bbox_right(), nb))
    user(0);
}

void pelko::follow_slopes() {
  const pk::KindDesc& slope = slopeparent::desc();
  // Read through lambdas because y changes during this method, and every test needs the current
  // box.
  auto l = [this] { return double(bbox_left()); };
  auto r = [this] { return double(bbox_right()); };
  auto b = [this] { return double(bbox_bottom()); };
  // Walking down a slope keeps the feet on it: step down, then the catch
  // below lifts the player back onto the surface.
  if (state == 1 && world->in_rect(l(), b() - 1, r(), b() + 4, slope, true) &&
      !world->in_rect(l(), b() - 4, r(), b() - 4, slope, true))
    y += 4;
  if (world->in_rect(l(), b() - 4, r(), b(), slope, true) &&
      !world->in_rect(l(), b() - 8, r(), b() - 8, slope, true)) {
    if (vspeed > 0) {
      vspeed = 0;
      gravity = 0;
      stompstyle = 0;
      if (jumpnow == 2) jumpnow = 0;
    }
    // A player rising faster than 0.85 is leaving the slope and is not lifted. Others go up a
    // pixel at a time, at most 8, which also undoes the 4-pixel step down above.
    if (!(vspeed < -0.85))
      for (int i = 0; i < 8 && world->in_rect(l(), b() - 4, r(), b(), slope, true); ++i) y -= 1;
  }
}

void pelko::walls() {
  const pk::KindDesc& sol = solid::desc();
  for (int dir : {1, -1}) {
    if (!(hspeed * dir > 0)) continue;
    // Leaving out the top 4 rows and the bottom one keeps a ceiling edge or the floor underfoot
    // from acting as a wall.
    int t = bbox_top() + 4, b = bbox_bottom() - 1;
    int col = dir == 1 ? bbox_right() + 1 : bbox_left() - 1;
    if (!world->in_rect(col, t, col, b, sol)) continue;
    hspeed = 0;
    x -= dir;
    for (int i = 0; i < 32; ++i) {
      int edge = dir == 1 ? bbox_right() : bbox_left();
      if (!world->in_rect(edge, bbox_top() + 4, edge, bbox_bottom() - 1, sol)) break;
      // Stops pushing once the player's own x is inside something solid at head height.
      if (world->at_point(x, bbox_top() + 4, sol)) break;
      x -= dir;
    }
    // Uses the column and rows from before the push, where the contact happened; after it the box
    // has moved away.
    if (kinds::pinchos.in_rect(*world, col, t, col, b)) {
      user(0);
      if (!alive()) return;
    }
  }
}

void pelko::ceilings() {
  if (!(vspeed < 0)) return;
  const pk::KindDesc& sol = solid::desc();
  if (!world->in_rect(bbox_left(), bbox_top(), bbox_right(), bbox_top() + 1, sol)) return;
  if (state > 1) {
    // Moves the head down out of the ceiling, at most 32 pixels. It then sits just under the
    // block, which is where bump_block_above looks.
    for (int i = 0; i < 32; ++i) {
      int l = bbox_left(), r = bbox_right(), t = bbox_top();
      bool blocked =
          world->in_rect(l, t, r, t, sol) || world->in_rect(l, t, r, t, islope_r::desc(), true);
      if (!blocked) break;
      y += 1;
    }
    vspeed = 0;
  }
  bump_block_above();
  if (state != 3) {
    jumpnow = 2;
    // Stopping first restarts the sound, so quick bumps do not pile up.
    world->audio.stop("snd_bump");
    play("snd_bump");
  }
}

void pelko::bump_block_above() {
  // The block most nearly over the player's middle takes the hit.
  blockparent* hit = nullptr;
  double best = 0;
  for (pk::Instance* i : world->all_in_rect(bbox_left(), bbox_top() - 2, bbox_right(),
                                            bbox_top() - 1, blockparent::desc())) {
    // Measured from the block's centre. With x 100, a block spanning 88 to 103 has centre 95.5 and
    // distance 4.5; its neighbour at 104 to 119 is 11.5 away, so the first is hit. On a tie the
    // one found first stays.
    double d = std::fabs((i->bbox_left() + i->bbox_right()) / 2.0 - x);
    if (!hit || d < best) hit = static_cast<blockparent*>(i), best = d;
  }
  if (!hit) return;
  if (hit->is<ICE>() && hit->vspeed == 0 && global.powerup != 0) {
    hit->break_soon();  // a powered-up head breaks a brick at rest
  } else if (hit->ready == 0) {
    hit->bump();
  }
}

void pelko::duck_and_throw() {
  if (state >= 3) {
    isduck = 0;
    return;
  }
  if (state < 2 && controls()) {
    if (held(global.abajo)) {
      // With something in hand a new duck cannot start, but an item picked up while ducking keeps
      // the duck and gives isduckhold.
      if (holding == 0) isduck = 1;
    } else if (isduck == 1) {
      // A big player under a low ceiling stays down.
      bool low = global.powerup != 0 && world->in_rect(bbox_left(), bbox_top() - 16, bbox_right(),
                                                       bbox_top() - 1, solid::desc());
      if (!low) isduck = 0;
    }
  }
  isduckhold = isduck == 1 && holding != 0 ? 1 : 0;
  if (pressed(global.lanzar_agarrar)) {
    levelparent* m = manager();
    // Only requests the throw; slot 10 calls throw_pickaxe, which checks form, hands and pose. A
    // barrier on the level manager blocks the request.
    if (!m || m->barrier == 0) alarm[10] = 1;
  }
}

void pelko::water() {
  if (isswim == 1 || !level_of(*world).underwater()) return;
  isswim = 1;
  // The swim handler has no climbing rules, and choose_pose would go on showing the climb for
  // state 3, so the player is set to airborne.
  if (state == 3 || state == 4) state = 2;
}

bool pelko::scene_bounds() {
  if (y < -96) y = -96;
  // With a scene 240 high, the top of the box must pass 256, well out of sight, and the figure
  // then appears at 208.
  if (bbox_top() - 16 > world->scene_height && !level_of(*world).theme_is("bg_castle")) {
    die(kinds::deadpelko_fall, x, world->scene_height - 32);
    return false;
  }
  return true;
}

void pelko::chasers() {
  // Counting starts at -500, so the first pair comes after 1500 steps and later ones every 1000.
  // With nivel 2 or less the count keeps growing, and a later rise in nivel brings the pair at
  // once.
  tiempo_pasado += 1;
  if (tiempo_pasado >= 1000 && global.nivel > 2) {
    kinds::rumbo_chase.create(*world, x + 180, y - 208);
    kinds::rumbo_chase.create(*world, x - 180, y - 209);
    tiempo_pasado = 0;
  }
}

void pelko::tools() {
  if (!controls() || !pressed(pk::vk::left)) return;
  const pk::KindDesc* swing = global.herramienta == 0   ? &hacha::desc()
                              : global.herramienta == 1 ? &espada::desc()
                                                        : nullptr;
  if (swing) {
    if (pk::Instance* s = world->create(*swing, x, y + 20)) s->depth = depth - 1;
  } else if (global.herramienta == 2) {
    // Goes through slot 7, the same path a spin jump uses, so tool_shot applies its limit on shots
    // in flight to both.
    alarm[7] = 1;
  }
}

void pelko::unstick() {
  // Tests a small box inside the lower body, above the feet. Solid ground there means the player
  // is embedded, and the lift is done in one jump of 21 pixels.
  if (world->in_rect(x, y + 26, x + 3, y + 29, solid::desc())) y -= 21;
}

}  // namespace pelko
