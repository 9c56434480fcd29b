/*
 * Makes and removes the top gate's platform, a hidden `solidtop` whose mask is stretched to double
 * width; an id that finds nothing is passed over.
 */
#include "terrain/gates.h"

#include "engine/assets.h"
#include "terrain/families.h"

namespace pelko {

int make_gate_top(pk::Instance& gate) {
  if (!gate.world) return 0;
  pk::World& w = *gate.world;
  solidtop* t = w.create<solidtop>(gate.x - 16, gate.y - 16);
  if (!t) return 0;
  t->mask_index = w.assets.sprite("spr_block_mask");
  t->image_xscale = 2;
  t->visible = false;
  return t->id;
}

void remove_gate_top(pk::World& w, int id) {
  if (pk::Instance* t = w.find_any(id)) t->destroy();
}

}  // namespace pelko
