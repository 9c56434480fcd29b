#include "terrain/block_brick.h"

#include "engine/world.h"
#include "game/kind.h"
#include "game/globals.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"
#include "terrain/shard.h"

namespace pelko {

// One stone to make; the store is given the smiles too.
PELKO_DEFINE_KIND(ICE, .stored = "ICE",
                  .charge = {PELKO_RESOURCE(piedra), 1, false,
                             {PELKO_RESOURCE(smile), PELKO_RESOURCE(piedra)}})

namespace {
// How far above the brick a falling player can be caught: 2.5 times the
// fastest fall of 4 px per frame, with room to spare.
constexpr double kStompReach = 16;
}  // namespace

bool ICE::spin_stomp() {
  if (ready != 0 || global.powerup == 0 || global.brontu != 0) return false;
  // Only a player just above can be stomping: look there, not through the level.
  playerparent* p = nullptr;
  for (pk::Instance* i : world->all_in_rect(bbox_left(), bbox_top() - kStompReach, bbox_right(),
                                            bbox_bottom(), playerparent::desc(), false, this)) {
    p = static_cast<playerparent*>(i);
    break;
  }
  if (!p || p->stompstyle != 1 || !(p->vspeed > 0)) return false;
  if (!world->overlap(*this, x, y - 2.5 * p->vspeed, *p)) return false;
  world->audio.play("snd_break", 5);
  p->user(playerparent::bounce);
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
