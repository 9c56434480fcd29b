#include "terrain/block_rock.h"

#include "game/restart_edition.h"
#include "engine/world.h"
#include "game/kind.h"
#include "game/globals.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"
#include "terrain/blockparent.h"
#include "terrain/shard.h"

namespace pelko {

PELKO_DEFINE_KIND(block_rock, .stored = "obj_block_rock",
                  .charge = {PELKO_RESOURCE(acero), 1, false,
                             {PELKO_RESOURCE(acero), PELKO_RESOURCE(piedra)}})
// Wood is taken only once a saved level is up and running.
PELKO_DEFINE_KIND(block_ice, .stored = "obj_block_ice",
                  .charge = {PELKO_RESOURCE(madera), 1, true})

void block_rock::fields(pk::Fields& f) const {
  PK_FIELDS(f, heath, shard, wings, w_wings, obj_generador);
}

void block_rock::on_create() {
  set_sprite(picture());
  image_speed = 0;
  depth = 9;
}

void block_rock::on_step() { wear_by_chasers(*this, heath, 1, boss_wear()); }

// The ice block's press is under the pointer, and a press wakes what lies there.
bool block_rock::at_rest() const { return !level_of(*world).editing(); }

void block_rock::on_timer(int slot) {
  if (slot != 0) return;
  world->audio.play("snd_break", 5);
  double cx = x, cy = y;
  std::string pieces = shard;
  pk::World& w = *world;
  destroy();
  shards_from_quarters(w, cx, cy, pieces);
}

void block_ice::on_step() {
  // A press on the block keeps a fresh restore record of it.
  pk::Input& in = world->input;
  if (in.button_pressed()) {
    double px = world->camera.x + in.pointer_x(), py = world->camera.y + in.pointer_y();
    if (px >= bbox_left() && px <= bbox_right() && py >= bbox_top() && py <= bbox_bottom())
      restart_edition::record_of(*this);
  }
  block_rock::on_step();
}

}  // namespace pelko
