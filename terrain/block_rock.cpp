#include "terrain/block_rock.h"

#include "editor/restart_edition.h"
#include "engine/world.h"
#include "resources/store.h"
#include "shell/globals.h"
#include "terrain/block_util.h"
#include "terrain/blockparent.h"
#include "terrain/shard.h"

namespace pelko {

PK_DEFINE_KIND(block_rock)
PK_DEFINE_KIND(block_ice)

void block_rock::fields(pk::Fields& f) const {
  PK_FIELDS(f, heath, shard, wings, w_wings, obj_generador);
}

bool block_rock::pay() {
  if (global.cobrar != 1) return true;
  if (global.acero < 1) return false;
  global.acero -= 1;
  store_write({{"acero", global.acero}, {"piedra", global.piedra}});
  return true;
}

bool block_ice::pay() {
  // Wood is taken only once a saved level is up and running.
  if (global.cobrar != 1 || global.inicio != 1) return true;
  if (global.madera < 1) return false;
  global.madera -= 1;
  store_write("madera", global.madera);
  return true;
}

void block_rock::on_create() {
  if (!pay()) {
    destroy();
    return;
  }
  set_sprite(picture());
  image_speed = 0;
  depth = 9;
}

void block_rock::on_step() { wear_by_chasers(*this, heath, 1, boss_wear()); }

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
    if (px >= bbox_left() && px <= bbox_right() && py >= bbox_top() && py <= bbox_bottom()) {
      if (restart_edition* r = world->create<restart_edition>(x, y)) {
        std::string_view id = pk::KindRegistry::get().stored_id(desc());
        r->obj = id.empty() ? std::string(desc().name) : std::string(id);
        r->x_pos = x;
        r->y_pos = y;
        r->id_obj = this->id;
        obj_generador = r->id;
      }
    }
  }
  block_rock::on_step();
}

}  // namespace pelko
