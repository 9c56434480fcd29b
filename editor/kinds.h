// The kinds of other subsystems the editor places, freezes, drags and
// removes, by number. Built ones are named by type; the others come from the
// list of kinds not built yet (game/kind_refs.h) and are simply skipped while
// they are missing.
#pragma once
#include "engine/instance.h"

namespace pelko {

enum KindId : int {
  k_ICE, k_block, k_spring, k_korrapod, k_wispel, k_wispelO, k_rumbo_chase, k_muncher, k_coin,
  k_coin2, k_block_rock, k_block_ice, k_pinchos, k_ground, k_grinder, k_mushrooM1, k_fireflower,
  k_cap, k_1up, k_star, k_bumper, k_enemyparent, k_deactenemyparent, k_powerupparent, k_heliox,
  k_goalcard, k_deadpelko, k_deadpelko_fall, k_player_goal_vetra, k_invincibility, k_inhibidor_vk,
  k_toast, k_up_ataque, k_up_lenar, k_count
};

// The kind's name as the game knows it.
const char* kind_name_of(KindId k);
// The registered kind, or null while it is not in the game.
const pk::KindDesc* late_kind(KindId k);
// Is `i` of that kind (or built on it)? False while the kind is missing.
bool is_kind(const pk::Instance& i, KindId k);
// The id of a kind name (k_count when the editor does not know it).
KindId kind_id(const char* name);

}  // namespace pelko
