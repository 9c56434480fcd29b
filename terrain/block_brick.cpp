#include "terrain/block_brick.h"

#include "engine/world.h"
#include "player/pelko.h"
#include "resources/store.h"
#include "shell/globals.h"
#include "terrain/block_util.h"
#include "terrain/shard.h"

namespace pelko {

PK_DEFINE_KIND(ICE)

namespace {
// How far above the brick a falling player can be caught: 2.5 times the
// fastest fall of 4 px per frame, with room to spare.
constexpr double kStompReach = 16;
}  // namespace

void ICE::on_create() {
  if (global.cobrar == 1) {
    if (global.piedra < 1) {
      destroy();  // no stone: nothing is placed and nothing is paid
      return;
    }
    global.piedra -= 1;
    store_write({{"smile", global.smile}, {"piedra", global.piedra}});
  }
  blockparent::on_create();
}

bool ICE::spin_stomp() {
  if (ready != 0 || global.powerup == 0 || global.brontu != 0) return false;
  // Only a player just above can be stomping: look there, not through the level.
  pelko* p = nullptr;
  for (pk::Instance* i : world->all_in_rect(bbox_left(), bbox_top() - kStompReach, bbox_right(),
                                            bbox_bottom(), ::pelko::pelko::desc(), false, this)) {
    p = static_cast<pelko*>(i);
    break;
  }
  if (!p || p->stompstyle != 1 || !(p->vspeed > 0)) return false;
  if (!world->overlap(*this, x, y - 2.5 * p->vspeed, *p)) return false;
  world->audio.play("snd_break", 5);
  p->user(1);
  double cx = x, cy = y;
  pk::World& w = *world;
  destroy();
  shards_from_centre(w, cx, cy, "spr_shard");
  return true;
}

void ICE::on_step() {
  blockparent::on_step();
  if (spin_stomp()) return;
  wear_by_chasers(*this, heath, 1, 1);
}

}  // namespace pelko
