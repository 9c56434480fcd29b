/*
 * Turns the running scene into the parts of a level document. Settings, ground tiles and existing
 * restore records are each copied out by their own function, while collect_scene rebuilds the
 * object list from the live instances. That collection walks a fixed table of steps, one kind at a
 * time, and the table's order sets both the order of the entries and which kind wins a shared
 * point. Waking matters throughout, because sleeping instances are left out of a collection; the
 * functions that take a non-const world may therefore change which instances are awake.
 */
#include "storage/scene_doc.h"

#include <cmath>
#include <set>
#include <utility>

#include "engine/world.h"
#include "entities/coin.h"
#include "entities/fireflower.h"
#include "entities/mushrooM1.h"
#include "entities/mushroom.h"
#include "game/context.h"
#include "game/globals.h"
#include "game/kind_refs.h"
#include "game/restart_edition.h"
#include "game/restorable.h"
#include "level/levelmanager.h"
#include "terrain/block.h"
#include "terrain/block_rock.h"
#include "terrain/ground.h"
#include "terrain/ground2.h"
#include "terrain/spring.h"

namespace pelko {

namespace {

// One step of the collection: a kind, whether it is collected only where no
// entry stands yet, and whether all of it is woken first.
struct Step {
  // A function, not a pointer to the kind, so the kind is looked up each time a collection runs
  // and not when the static tables are built. It may return null, and then the step is skipped.
  const pk::KindDesc* (*kind)();
  bool once_per_point = false;
  bool wake_all = false;
};

// For kinds reached through a KindRef, whose get() may give null; built() below takes the address
// of a descriptor and so never does.
template <const KindRef& R>
const pk::KindDesc* ref() {
  return R.get();
}
template <class K>
const pk::KindDesc* built() {
  return &K::desc();
}

// Each table is built on the first call and then shared, so the returned reference stays valid for
// the whole run.
const std::vector<Step>& steps(Collect which) {
  using namespace kinds;
  // Reordering these rows changes the result. A row marked true yields to every point taken before
  // it: a coin2 standing exactly where a wispel was collected is dropped, while a coin, whose row
  // is unmarked, is added even on a taken point.
  static const std::vector<Step> autosave = {{built<::pelko::fireflower>, true},
                                             {built<::pelko::mushrooM1>, true},
                                             {built<::pelko::mushroom>, true},
                                             {built<lave_draw>, true},
                                             {ref<rumbo_chase>},
                                             {ref<rumbo_chase_boss>},
                                             {ref<rumbo_chase_boss2>},
                                             {ref<rumbo_chase_boss4>},
                                             {ref<rumbo_chase_boss5>},
                                             {ref<rumbo_chase_boss6>},
                                             {ref<rumbo_chase_boss3>},
                                             {ref<wispel>},
                                             {ref<grinder_talado>},
                                             {built<::pelko::coin2>, true},
                                             {built<::pelko::coin>},
                                             {built<::pelko::block>},
                                             {ref<pinchos>},
                                             {built<block_rock>},
                                             {built<::pelko::spring>},
                                             {built<block_ice>},
                                             {ref<grinder>, false, true},
                                             {built<ground2>, false, true}};
  // The same order as the autosave table, without lave_draw and the boss3, boss4, boss5 and boss6
  // chasers. A kind added to one table is not picked up by the other.
  static const std::vector<Step> pause_menu = {{built<::pelko::fireflower>, true},
                                               {built<::pelko::mushrooM1>, true},
                                               {built<::pelko::mushroom>, true},
                                               {ref<rumbo_chase>},
                                               {ref<rumbo_chase_boss>},
                                               {ref<rumbo_chase_boss2>},
                                               {ref<wispel>},
                                               {ref<grinder_talado>},
                                               {built<::pelko::coin2>, true},
                                               {built<::pelko::coin>},
                                               {built<::pelko::block>},
                                               {ref<pinchos>},
                                               {built<block_rock>},
                                               {built<::pelko::spring>},
                                               {built<block_ice>},
                                               {ref<grinder>, false, true},
                                               {built<ground2>, false, true}};
  return which == Collect::autosave ? autosave : pause_menu;
}

// Points as keys: positions are compared to a hundred-thousandth.
std::pair<long long, long long> key(double x, double y) {
  // Rounding to whole numbers lets the set compare exactly: 12.3 and 12.300001 both become 1230000
  // and count as one point, while 12.30001 becomes 1230001 and is another.
  return {std::llround(x * 1e5), std::llround(y * 1e5)};
}

}  // namespace

LevelSettings scene_settings(const pk::World& w, double start_x, double start_y) {
  LevelSettings s;
  s.fondo = level_of(w).theme();
  const levelmanager* lm = w.first<levelmanager>();
  // A scene without a level manager is stored with a time of 0.
  s.cronometro = lm ? lm->leveltime : 0;
  s.jugador_x = start_x;
  s.jugador_y = start_y;
  s.modo_noche = global.modo_noche;
  // The stored size is the scene's width; thumbnails use it to keep their view inside the level.
  s.level_size = w.scene_width;
  s.apariencia = global.apariencia;
  return s;
}

std::vector<GroundEntry> scene_ground(pk::World& w) {
  std::vector<GroundEntry> out;
  // Must come before the tiles are listed, or those asleep far from the view would be missing from
  // the saved ground.
  w.activate_kind(ground::desc());
  std::vector<pk::Instance*> tiles = w.all(ground::desc());
  out.reserve(tiles.size());
  // An animated or fractional image index is cut to the whole frame below it, so 3.7 is stored as
  // 3.
  for (pk::Instance* t : tiles) out.push_back({t->x, t->y, std::floor(t->image_index)});
  return out;
}

std::vector<PlacedObject> scene_records(const pk::World& w) {
  std::vector<PlacedObject> out;
  std::vector<restart_edition*> records = w.all<restart_edition>();
  out.reserve(records.size());
  // The cast copies only the PlacedObject part of the record, so the entries stay usable after the
  // record instances are gone.
  for (const restart_edition* r : records) out.push_back(static_cast<const PlacedObject&>(*r));
  return out;
}

std::vector<PlacedObject> collect_scene(pk::World& w, Collect which, bool make_records) {
  // The old records go before any new one is made, so the two generations never mix.
  if (make_records)
    for (restart_edition* r : w.all<restart_edition>()) r->destroy();
  // Only an autosave wakes these kinds up front; the pause menu's collection takes them as they
  // are, without the sleeping ones. advert_controller is woken here although no step collects it.
  if (which == Collect::autosave)
    for (const pk::KindDesc* d : {kinds::pinchos.get(), &fireflower::desc(), &mushrooM1::desc(),
                                  &::pelko::mushroom::desc(), kinds::advert_controller.get()})
      if (d) w.activate_kind(*d);
  auto& reg = pk::KindRegistry::get();
  std::vector<PlacedObject> out;
  // Shared by all the steps, which is how a later kind can see the points of an earlier one.
  std::set<std::pair<long long, long long>> taken;
  for (const Step& st : steps(which)) {
    const pk::KindDesc* k = st.kind();
    if (!k) continue;
    if (st.wake_all) w.activate_kind(*k);
    // Entries carry the registry's stored name, for example obj_block_rock for block_rock, as this
    // is the name a level file uses.
    std::string stored(reg.stored_id(*k));
    for (pk::Instance* i : w.all(*k)) {
      // Each instance once, under its own kind (a kind built on this one is
      // collected in its own step).
      if (&i->kind() != k) continue;
      // The upgrade stations' platform cells come and go with every frame;
      // they are not part of the level.
      if (i->is<::pelko::block>() && static_cast<const ::pelko::block*>(i)->one_frame == 1)
        continue;
      auto at = key(i->x, i->y);
      if (st.once_per_point && taken.count(at)) continue;
      // Points are noted for unmarked kinds too, so that a later once-per-point step gives way to
      // them.
      taken.insert(at);
      PlacedObject o;
      o.obj = stored;
      o.x_pos = i->x;
      o.y_pos = i->y;
      if (make_records) {
        auto* r = w.create<restart_edition>(i->x, i->y);
        // Assigns only the PlacedObject part; the record keeps its own identity as an instance,
        // whose id is needed on the next line.
        static_cast<PlacedObject&>(*r) = o;
        // Only kinds derived from restorable can hold the link; for the others the record is made
        // but nothing points back to it.
        if (auto* link = dynamic_cast<restorable*>(i)) link->obj_generador = r->id;
      }
      out.push_back(std::move(o));
    }
  }
  return out;
}

// The living player is preferred and the dead one is the fallback. When neither exists the result
// is false and x and y keep the values the caller gave them.
bool player_point(const pk::World& w, double& x, double& y) {
  const pk::Instance* p = level_of(w).player();
  if (!p) p = kinds::deadpelko.first(w);
  if (!p) return false;
  x = p->x;
  y = p->y;
  return true;
}

}  // namespace pelko
