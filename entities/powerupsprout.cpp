/*
 * Carries a block's contents out into the scene. on_create() picks a free direction and starts two
 * timers: timer 1 fires first and ends the sprout if it has no picture or one that
 * release_at_once() handles, otherwise timer 0 ends the travel and turns the picture into an
 * instance. on_create() does not read the picture, so set_picture() may follow creation but must
 * come before timer 1.
 */
#include "entities/powerupsprout.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "entities/cap.h"
#include "game/contents.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"
#include "game/families.h"

namespace pelko {

PK_DEFINE_KIND(powerupsprout)

void powerupsprout::set_picture(const std::string& name) {
  picture = name;
  sprite_index = name.empty() ? nullptr : world->assets.find_sprite(name);
  image_index = 0;
}

void powerupsprout::on_create() {
  image_speed = 0;
  depth = 10;  // behind the block it comes out of
  auto solid_at = [&](double px, double py) {
    return world->at_point(px, py, solid::desc(), false) != nullptr;
  };
  // The probes lie 16 px apart: x - 8, x + 8 and x + 24 fall in the left, own and right columns.
  if (solid_at(x + 8, y - 8)) {
    // The cell above is taken: out to the side away from the walls, or down.
    bool left = solid_at(x - 8, y + 8), right = solid_at(x + 24, y + 8);
    if (left && right) {
      vspeed = 0.5;
    } else if (left) {
      hspeed = 0.5;
    } else if (right) {
      hspeed = -0.5;
    } else {
      playerparent* p = level_of(*world).player();
      // Slides towards the player, or left if there is none.
      hspeed = (!p || p->x < x) ? -0.5 : 0.5;
    }
  } else {
    vspeed = -0.5;
  }
  alarm[1] = 1;
  // 32 steps at 0.5 px make the 16 px of travel.
  alarm[0] = 32;
}

bool powerupsprout::release_at_once() {
  struct AtOnce {
    const char* picture;
    const pk::KindDesc* (*kind)();
    double ox, oy;
    bool set_speed;  // the released kind starts with `vspeed`, whatever its own start is
    double vspeed;
    bool lift;
  };
  // Kinds are fetched through functions when a row matches, not when this table is first built.
  static const AtOnce kAtOnce[] = {
      // The cap rises on its own; everything else is given its start speed.
      {pic::cap, [] { return &cap::desc(); }, 0, -16, false, 0, false},
      {pic::leaf, [] { return &cap::desc(); }, 0, -16, false, 0, false},
      {pic::korrapod, [] { return kinds::korrapod.get(); }, 8, -16, true, -1, true},
      {pic::wispel, [] { return kinds::wispel.get(); }, 8, -16, true, 0, false},
      {pic::muncher, [] { return kinds::muncher.get(); }, 0, -16, true, -1, true},
      {pic::rumbo_chase, [] { return kinds::rumbo_chase.get(); }, 8, -16, true, -1, true},
      {pic::spring, [] { return kinds::spring.get(); }, 0, -16, true, -0.5, true},
  };
  for (const AtOnce& a : kAtOnce) {
    if (picture != a.picture) continue;
    const pk::KindDesc* k = a.kind();
    // Offsets count from the start position, so any movement made before the timer does not shift
    // the result.
    if (pk::Instance* i = k ? world->create(*k, xstart + a.ox, ystart + a.oy) : nullptr) {
      if (a.set_speed) i->vspeed = a.vspeed;
      if (a.lift) i->y -= 1;
    }
    // A listed picture counts as handled even if no instance was created, so the sprout still
    // goes.
    return true;
  }
  return false;
}

void powerupsprout::on_timer(int slot) {
  if (slot == 1) {
    world->audio.play("snd_sprout", 4);
    if (picture.empty() || release_at_once()) destroy();
  } else if (slot == 0) {
    picture_to_instance(*world, x, y, picture);
    destroy();
  }
}

void powerupsprout::on_draw() {
  if (!sprite_index) return;
  world->draw.sprite(sprite_index, image_index, std::round(double(x)), std::round(double(y)));
}

}  // namespace pelko
