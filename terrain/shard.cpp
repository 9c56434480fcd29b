/*
 * Replaces a block with four shards that fly, spin and fall until they leave the view. Both
 * shards_from_ functions pass a table of offsets, angles and spins to spawn, which creates and
 * launches the pieces; on_step then steers each one.
 */
#include "terrain/shard.h"

#include "engine/assets.h"
#include "engine/mathx.h"
#include "game/utility.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"

namespace pelko {

PK_DEFINE_KIND(shard)

void shard::on_create() {
  set_sprite("spr_shard");
  image_speed = 0;
  depth = -5;
}

void shard::launch(double direction, double speed) {
  hspeed = pk::lengthdir_x(speed, direction);
  vspeed = pk::lengthdir_y(speed, direction);
}

void shard::on_step() {
  if (outside_view(*this)) {
    destroy();
    return;
  }
  // Under water everything is slower: half the spin, the pull and the drift.
  bool water = level_of(*world).underwater();
  double turn = water ? 5 : 10;
  image_angle += dir == 0 ? turn : -turn;
  gravity = water ? 0.1 : 0.2;
  // Only the sign of the sideways launch speed lasts: at 45 degrees and speed 6 it starts near
  // 4.24, and the first step in view cuts it to 1, or 0.5 under water.
  double drift = water ? 0.5 : 1;
  if (hspeed > 0)
    hspeed = drift;
  else if (hspeed < 0)
    hspeed = -drift;
}

namespace {
struct Piece {
  double ox, oy, angle, dir;
};

// p must point to four entries. An empty sprite name keeps the one on_create chose, and a piece
// that could not be created is skipped without stopping the others.
void spawn(pk::World& w, double cx, double cy, const std::string& sprite, const Piece* p) {
  for (int k = 0; k < 4; ++k) {
    shard* s = w.create<shard>(cx + p[k].ox, cy + p[k].oy);
    if (!s) continue;
    if (!sprite.empty()) s->sprite_index = w.assets.sprite(sprite);
    s->dir = p[k].dir;
    s->launch(p[k].angle, 6);
  }
}
}  // namespace

void shards_from_quarters(pk::World& w, double cell_x, double cell_y, const std::string& sprite) {
  static const Piece p[4] = {{4, 4, 45, 1}, {4, 12, 60, 1}, {12, 12, 120, 0}, {12, 4, 135, 0}};
  spawn(w, cell_x, cell_y, sprite, p);
}

void shards_from_centre(pk::World& w, double cell_x, double cell_y, const std::string& sprite) {
  static const Piece p[4] = {{8, 8, 45, 0}, {8, 8, 60, 0}, {8, 8, 120, 0}, {8, 8, 135, 0}};
  spawn(w, cell_x, cell_y, sprite, p);
}

}  // namespace pelko
