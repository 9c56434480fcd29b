#include "editor/kinds.h"

#include <array>
#include <cstring>

#include "engine/kind.h"

namespace pelko {

namespace {
constexpr std::array<const char*, k_count> kNames = {
    "ICE",        "block",          "spring",         "korrapod",          "wispel",
    "wispelO",    "rumbo_chase",    "muncher",        "coin",              "coin2",
    "block_rock", "block_ice",      "pinchos",        "ground",            "grinder",
    "mushrooM1",  "fireflower",     "cap",            "1up",               "star",
    "bumper",     "enemyparent",    "deactenemyparent", "powerupparent",   "heliox",
    "goalcard",   "deadpelko",      "deadpelko_fall", "player_goal_vetra", "invincibility",
    "inhibidor_vk", "toast",        "up_ataque",      "up_lenar"};
}  // namespace

const char* kind_name_of(KindId k) { return k >= 0 && k < k_count ? kNames[size_t(k)] : ""; }

const pk::KindDesc* late_kind(KindId k) {
  // Kinds never leave the registry; a missing one is asked for again while
  // the registry grows.
  static std::array<const pk::KindDesc*, k_count> found{};
  static std::array<size_t, k_count> asked_at{};
  if (k < 0 || k >= k_count) return nullptr;
  const pk::KindDesc*& f = found[size_t(k)];
  if (f) return f;
  const pk::KindRegistry& r = pk::KindRegistry::get();
  if (asked_at[size_t(k)] == r.all().size() + 1) return nullptr;
  f = r.by_name(kNames[size_t(k)]);
  asked_at[size_t(k)] = r.all().size() + 1;
  return f;
}

bool is_kind(const pk::Instance& i, KindId k) {
  const pk::KindDesc* d = late_kind(k);
  return d && i.is(*d);
}

KindId kind_id(const char* name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (std::strcmp(kNames[i], name) == 0) return KindId(i);
  return k_count;
}

}  // namespace pelko
