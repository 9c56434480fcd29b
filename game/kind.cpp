/*
 * Looks up a kind's traits, charges for new instances and sorts kinds into the tables other code
 * reads. All three rest on the traits pointer in the kind's descriptor; the tables also take in
 * planned kinds through their references.
 */
#include "game/kind.h"

#include <vector>

#include "engine/instance.h"
#include "game/store.h"
#include "game/tables.h"

namespace pelko {

const KindTraits& traits_of(const pk::KindDesc& k) {
  static constexpr KindTraits none{};
  return k.traits ? *static_cast<const KindTraits*>(k.traits) : none;
}

bool pay_creation_charge(pk::Instance& i) {
  const Charge& c = traits_of(i.kind()).charge;
  // Kinds without a price, and all kinds while charging is off, are admitted without touching the
  // store.
  if (!c.pays || global.cobrar != 1) return true;
  if (c.once_loaded && global.inicio != 1) return true;
  // A reference into the globals, so the subtraction below changes the balance itself. With 3
  // `acero` and a cost of 1, 2 remain; a second key in `writes` is saved with its current value,
  // uncharged.
  double& have = global.*c.pays.value;
  if (have < c.cost) return false;  // nothing is taken and nothing written
  have -= c.cost;
  std::vector<std::pair<const char*, double>> keys;
  for (const Resource& r : c.writes)
    if (r) keys.emplace_back(r.key, global.*r.value);
  if (keys.empty()) keys.emplace_back(c.pays.key, have);
  store_write(keys);
  return true;
}

const KindTables& tables() {
  static KindTables t;
  // No registry has this size, so the first call builds. Later calls rebuild when the number of
  // kinds has changed, which replaces the lists: don't keep pointers to their rows.
  static size_t built_for = size_t(-1);
  const pk::KindRegistry& reg = pk::KindRegistry::get();
  if (built_for == reg.all().size()) return t;
  built_for = reg.all().size();
  t = KindTables{};
  auto file = [&](const KindTraits& tr, const char* name, const pk::KindDesc* k,
                  const KindRef* ref) {
    // Contents rows are filed before the null test, so a planned kind's code is known even without
    // a descriptor.
    if (tr.contents.picture) t.contents.push_back({&tr.contents, name, k, ref});
    if (!k) return;
    if (tr.activation & act::near_camera) t.near_camera.push_back(k);
    if (tr.activation & act::kept_in_pause) t.kept_in_pause.push_back(k);
    if (tr.charge.pays) t.charging.push_back(k);
    if (tr.palette) t.palette.push_back(k);
  };
  for (const pk::KindDesc* k : reg.all()) file(traits_of(*k), k->name, k, nullptr);
  for (const KindRef* r : kinds::planned()) file(*r->planned(), r->name(), r->get(), r);
  return t;
}

}  // namespace pelko
