#include "engine/kind.h"
#include "shell/kinds.h"

namespace pelko {

// The identifiers level files store for each placeable kind. A kind that is
// not in the game yet is left out; its entries in a file create nothing.
void register_stored_ids() {
  static const char* const table[][2] = {
      {"ICE", "ICE"},
      {"obj_block", "block"},
      {"obj_block_rock", "block_rock"},
      {"obj_block_ice", "block_ice"},
      {"obj_spring", "spring"},
      {"obj_bumper", "bumper"},
      {"obj_pinchos", "pinchos"},
      {"obj_coin", "coin"},
      {"obj_coin2", "coin2"},
      {"obj_mushroom", "mushroom"},
      {"obj_mushrooM1", "mushrooM1"},
      {"obj_fireflower", "fireflower"},
      {"obj_muncher", "muncher"},
      {"obj_grinder", "grinder"},
      {"obj_grinder_talado", "grinder_talado"},
      {"obj_ground2", "ground2"},
      {"obj_lave_draw", "lave_draw"},
      {"obj_korrapod", "korrapod"},
      {"obj_wispel", "wispel"},
      {"obj_wispelO", "wispelO"},
      {"obj_rumbo_chase", "rumbo_chase"},
      {"obj_rumbo_chase_boss", "rumbo_chase_boss"},
      {"obj_rumbo_chase_boss2", "rumbo_chase_boss2"},
      {"obj_rumbo_chase_boss3", "rumbo_chase_boss3"},
      {"obj_rumbo_chase_boss4", "rumbo_chase_boss4"},
      {"obj_rumbo_chase_boss5", "rumbo_chase_boss5"},
      {"obj_rumbo_chase_boss6", "rumbo_chase_boss6"},
  };
  auto& r = pk::KindRegistry::get();
  for (const auto& row : table)
    if (const pk::KindDesc* k = r.by_name(row[1])) r.add(*k, row[0]);
}

}  // namespace pelko
