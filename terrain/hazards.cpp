#include "terrain/hazards.h"

#include "engine/world.h"
#include "game/globals.h"

namespace pelko {

PK_DEFINE_KIND(hurtsolid)
PK_DEFINE_KIND(fillwater)

void hurtsolid::on_create() {
  set_sprite("spr_hurtsolid");
  image_speed = 0;
}

void hurtsolid::on_end_step() {
  // Being solid, it keeps the player out of itself: a player standing on it
  // or pushing against it rests on its edge without overlapping. So touching
  // counts from one pixel above, below or beside it (not across a corner),
  // after everything has moved this frame.
  if (global.brontu == 2) return;
  static constexpr double kNear[5][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (const auto& d : kNear)
    if (pk::Instance* p = world->place(*this, x + d[0], y + d[1], playerparent::desc())) {
      p->user(playerparent::hurt);
      return;
    }
}

void fillwater::on_create() {
  set_sprite("spr_fillwater");
  image_speed = 0;
  depth = -50;
  x = 0;
  y = -96;
  image_xscale = world->scene_width / 16;
  image_yscale = world->scene_height / 16 + 6;
}

}  // namespace pelko
