/*
 * Runs the shelter and its guard. spring settles after drifting out of a block and draws itself
 * with its message, while spring253 checks its surroundings at several points of the frame: nearby
 * enemies raise the help arrow, falling holdables bounce off it, and a touching chaser hurts the
 * player. A bounce starts an animation that on_animation_end carries through a second sprite and
 * back to a standstill.
 */
#include "terrain/spring.h"

#include <algorithm>
#include <cmath>

#include "engine/mathx.h"
#include "engine/world.h"
#include "entities/holdparent.h"
#include "game/globals.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"
#include "game/families.h"

#include "game/contents.h"
#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(spring, .stored = "obj_spring", .contents = {-23, pic::spring})
PK_DEFINE_KIND(spring253)

void spring::on_create() {
  set_sprite("spr_spring");
  image_speed = 0;
  image_index = 0;
}

void spring::on_step() {
  // Released from a block it drifts up out of it and comes to rest.
  if (vspeed < 0) vspeed = std::min(0.0, vspeed + 0.025);
}

// Resting instances lie farther outside the view than the 96 px this draws within.
static_assert(pk::World::kRestView >= 96);
bool spring::at_rest() const { return !level_of(*world).editing(); }

void spring::on_draw() {
  // The shelter usually stands far along the level: draw it (and its message,
  // which reaches 30 px up and left and about 60 px right) only near the view.
  const pk::Camera& c = world->camera;
  if (x < c.x - 96 || x > c.x + c.w + 96 || y < c.y - 96 || y > c.y + c.h + 96) return;
  draw_self();
  if (global.nivel == 2) {
    pk::Draw& d = world->draw;
    const pk::Font* saved = d.font;
    if (global.font) d.font = global.font;
    d.text(x - 30, y - 30, "You need#9 wood to#build a #shelter.");
    d.font = saved;
  }
}

void spring253::on_create() {
  world->activate_region(x - 100, y - 100, 200, 200);
  set_sprite("spr_spring253");
  image_speed = 0;
  image_index = 0;
}

void spring253::help_arrow() {
  // Creates no second arrow while one exists, so the step handlers can call this every frame.
  if (kinds::flecha.get() && !kinds::flecha.exists(*world)) kinds::flecha.create(*world, x, y);
}

void spring253::on_begin_step() {
  const pk::KindDesc* enemies = kinds::enemyparent.get();
  if (!enemies) return;
  for (pk::Instance* e : world->all(*enemies))
    if (pk::point_distance(x, y, e->x, e->y) < 100) {
      help_arrow();
      break;
    }
}

void spring253::on_step() {
  playerparent* p = level_of(*world).player();
  // The rest runs only with the player more than 200 px away sideways, and not while his x is
  // between 9224 and 9624, whatever the distance.
  if (!p || std::fabs(p->x - x) <= 200 || (p->x >= 9224 && p->x <= 9624)) return;
  const pk::KindDesc* far = kinds::deactenemyparent.get();
  if (!far) return;
  for (pk::Instance* e : world->all(*far))
    if (pk::point_distance(x, y, e->x, e->y) < 300) {
      // y grows downwards: with the guard at y 100, an enemy at y 250 is 150 px below it and is
      // sent upwards.
      if (e->y - y > 100) e->vspeed = -3;
      help_arrow();
      break;
    }
}

void spring253::on_end_step() {
  if (!level_of(*world).editing())
    for (pk::Instance* i : world->place_all(*this, x, y, holdparent::desc())) {
      auto* h = static_cast<holdparent*>(i);
      if (h->held != 0 || !(h->vspeed > 0)) continue;
      // The holdable's bottom must still be close to the guard's top or above it: with the top at
      // 200 and vspeed 0, a bottom of 204 bounces and one of 205 does not.
      if (!(h->bbox_bottom() < bbox_top() - vspeed + 5)) continue;
      bool soft = level_of(*world).underwater() ||
                  (level_of(*world).night() &&
                   (level_of(*world).theme_is("bg_airship") || level_of(*world).theme_is("bg_sky")));
      h->vspeed = soft ? -3.7 : -6;
      h->hspeed = 0;
      image_speed = 0.4;
      world->audio.stop("snd_spring");
      world->audio.play("snd_spring", 3);
    }
  // Moves up one pixel a frame while it overlaps a solid, so it climbs out gradually.
  if (world->place_meeting(*this, x, y, solid::desc())) y -= 1;
  // The chaser has to touch the guard, not the player, who is hurt wherever he stands.
  if (!kinds::rumbo_chase.touching(*this).empty())
    if (playerparent* p = level_of(*world).player()) p->user(playerparent::hurt);
}

void spring253::on_timer(int slot) {
  if (slot == 1) ready2 = 0;
}

void spring253::on_animation_end() {
  if (shows(*this, "spr_spring253")) {
    ready = 0;
    alarm[1] = 8;
    image_speed = 1;
    image_index = 0;
    set_sprite("spr_spring253_end");
  } else if (shows(*this, "spr_spring253_end")) {
    image_speed = 0;
    image_index = 0;
    set_sprite("spr_spring253");
  }
}

}  // namespace pelko
