/*
 * Turns the editor's kind numbers into kind descriptions and names, and names back into numbers,
 * through one table indexed by KindId. The table is built on first use and holds functions instead
 * of descriptions, so a kind is looked up at the moment of asking. Numbers outside the table and
 * kinds that are absent give an empty name, null or false, which lets callers pass the result of a
 * failed search straight on.
 */
#include "editor/kinds.h"

#include <array>
#include <cstring>

#include "entities/cap.h"
#include "entities/coin.h"
#include "entities/enemyparent.h"
#include "entities/fireflower.h"
#include "entities/grinder.h"
#include "entities/heliox.h"
#include "entities/holdparent.h"
#include "entities/muncher.h"
#include "entities/mushrooM1.h"
#include "entities/one_up.h"
#include "entities/pinchos.h"
#include "entities/powerupparent.h"
#include "entities/rumbo_chase.h"
#include "entities/star.h"
#include "entities/wispel.h"
#include "game/kind_refs.h"
#include "level/level_end.h"
#include "player/deadpelko.h"
#include "terrain/block.h"
#include "terrain/block_brick.h"
#include "terrain/block_rock.h"
#include "terrain/bumper.h"
#include "terrain/ground.h"
#include "terrain/spring.h"

namespace pelko {

namespace {
// The getter is a plain function pointer, which the captureless lambdas below convert to. It may
// return null for a kind looked up by name.
struct Entry {
  const pk::KindDesc* (*get)();
  const char* name;
};
// Kinds of the folders below by type; the others (not built yet, or of the
// folders above) through the list of kinds named by name.
const std::array<Entry, k_count>& entries() {
  // The order must match KindId exactly, since the number is the index: k_1up is 18 and so is the
  // entry for one_up. An extra entry does not compile, but one too few does, leaving null pointers
  // at the end. Add a kind to both lists at the same place.
  static const std::array<Entry, k_count> e = {{
    {[] { return &ICE::desc(); }, "ICE"},
    {[] { return &block::desc(); }, "block"},
    {[] { return &spring::desc(); }, "spring"},
    {[] { return &korrapod::desc(); }, "korrapod"},
    {[] { return &wispel::desc(); }, "wispel"},
    {[] { return &wispelO::desc(); }, "wispelO"},
    {[] { return &rumbo_chase::desc(); }, "rumbo_chase"},
    {[] { return &muncher::desc(); }, "muncher"},
    {[] { return &coin::desc(); }, "coin"},
    {[] { return &coin2::desc(); }, "coin2"},
    {[] { return &block_rock::desc(); }, "block_rock"},
    {[] { return &block_ice::desc(); }, "block_ice"},
    {[] { return &pinchos::desc(); }, "pinchos"},
    {[] { return &ground::desc(); }, "ground"},
    {[] { return &grinder::desc(); }, "grinder"},
    {[] { return &mushrooM1::desc(); }, "mushrooM1"},
    {[] { return &fireflower::desc(); }, "fireflower"},
    {[] { return &cap::desc(); }, "cap"},
    {[] { return &one_up::desc(); }, "1up"},
    {[] { return &star::desc(); }, "star"},
    {[] { return &bumper::desc(); }, "bumper"},
    {[] { return &enemyparent::desc(); }, "enemyparent"},
    {[] { return &deactenemyparent::desc(); }, "deactenemyparent"},
    {[] { return &powerupparent::desc(); }, "powerupparent"},
    {[] { return &heliox::desc(); }, "heliox"},
    {[] { return &goalcard::desc(); }, "goalcard"},
    {[] { return &deadpelko::desc(); }, "deadpelko"},
    {[] { return &deadpelko_fall::desc(); }, "deadpelko_fall"},
    {[] { return &player_goal_vetra::desc(); }, "player_goal_vetra"},
    {[] { return &invincibility::desc(); }, "invincibility"},
    {[] { return kinds::inhibidor_vk.get(); }, kinds::inhibidor_vk.name()},
    {[] { return kinds::toast.get(); }, kinds::toast.name()},
    {[] { return kinds::up_ataque.get(); }, kinds::up_ataque.name()},
    {[] { return kinds::up_lenar.get(); }, kinds::up_lenar.name()},
  }};
  return e;
}
}  // namespace

// An unknown number gives an empty string and not null, so the result can be compared or copied
// without a test.
const char* kind_name_of(KindId k) { return k >= 0 && k < k_count ? entries()[size_t(k)].name : ""; }

const pk::KindDesc* late_kind(KindId k) {
  return k >= 0 && k < k_count ? entries()[size_t(k)].get() : nullptr;
}

// The description is tested first because is() takes it by reference.
bool is_kind(const pk::Instance& i, KindId k) {
  const pk::KindDesc* d = late_kind(k);
  return d && i.is(*d);
}

// Compares the table's names, case included, and these can differ from the type: "1up" gives 18,
// while "one_up" gives k_count. That value is outside the table, so late_kind() answers null for
// it.
KindId kind_id(const char* name) {
  for (size_t i = 0; i < entries().size(); ++i)
    if (std::strcmp(entries()[i].name, name) == 0) return KindId(i);
  return k_count;
}

}  // namespace pelko
