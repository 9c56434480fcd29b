#include "terrain/block.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "entities/blockcoin.h"
#include "entities/powerupsprout.h"
#include "game/contents.h"
#include "game/kind.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"

namespace pelko {

PELKO_DEFINE_KIND(block, .stored = "obj_block")

void block::fields(pk::Fields& f) const {
  blockparent::fields(f);
  PK_FIELDS(f, one_frame);
}

void block::take_record(const PlacedObject& record, int record_id) {
  blockparent::take_record(record, record_id);
  sprout = record.sprout_obj;
}

block* block::create_one_frame(pk::World& w, double x, double y) {
  block* b = w.create<block>(x, y);
  if (!b) return nullptr;
  b->one_frame = 1;
  b->visible = false;  // the station draws its pedestal picture itself
  b->ready = 1;
  b->alarm[t_vanish] = 3;
  b->alarm[t_break] = 1;
  return b;
}

void block::on_create() {
  blockparent::on_create();
  depth = -60;
  image_speed = level_of(*world).editing() ? 0 : 0.15;
}

void block::on_step() {
  blockparent::on_step();
  wear_by_chasers(*this, heath, 0, 0);
}

void block::on_user(int n) {
  if (n == u_hit) {
    if (sprout == -1) world->create<blockcoin>(x, y);
    ready = 1;
    set_sprite("spr_block_empty");
    image_index = 0;
    image_speed = 0;
    return;
  }
  blockparent::on_user(n);
}

void block::on_timer(int slot) {
  switch (slot) {
    case t_bump_end:
      // The end of the bump: the contents come out; the block stays spent.
      vspeed = 0;
      y = rest_y;
      follow_companion();
      if (sprout != -1)
        if (powerupsprout* s = world->create<powerupsprout>(x, y))
          s->set_picture(code_to_picture(sprout));
      break;
    case t_break:
      // A station's cell just goes; a placed block broken by a blast throws
      // its pieces like any other member (spent-block pieces once it is spent).
      if (one_frame == 1)
        destroy();
      else
        break_apart();
      break;
    case t_vanish:
      destroy();
      break;
    default:
      blockparent::on_timer(slot);
      break;
  }
}

void block::on_draw() {
  blockparent::on_draw();
  if (level_of(*world).editing() && sprout != -1)
    world->draw.sprite(world->assets.sprite("spr_block_marker"), 0, x, y);
}

}  // namespace pelko
