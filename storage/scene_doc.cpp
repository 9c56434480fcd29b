#include "storage/scene_doc.h"

#include <cmath>
#include <set>
#include <utility>

#include "editor/restart_edition.h"
#include "editor/restorable.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "shell/globals.h"

namespace pelko {

namespace {

const pk::KindDesc* named(const char* kind) { return pk::KindRegistry::get().by_name(kind); }

// One step of the collection: a kind, whether it is collected only where no
// entry stands yet, and whether all of it is woken first.
struct Step {
  const char* kind;
  bool once_per_point = false;
  bool wake_all = false;
};

const std::vector<Step>& steps(Collect which) {
  static const std::vector<Step> autosave = {
      {"fireflower", true}, {"mushrooM1", true}, {"mushroom", true}, {"lave_draw", true},
      {"rumbo_chase"}, {"rumbo_chase_boss"}, {"rumbo_chase_boss2"}, {"rumbo_chase_boss4"},
      {"rumbo_chase_boss5"}, {"rumbo_chase_boss6"}, {"rumbo_chase_boss3"},
      {"wispel"}, {"grinder_talado"}, {"coin2", true},
      {"coin"}, {"block"}, {"pinchos"}, {"block_rock"}, {"spring"}, {"block_ice"},
      {"grinder", false, true}, {"ground2", false, true}};
  static const std::vector<Step> pause_menu = {
      {"fireflower", true}, {"mushrooM1", true}, {"mushroom", true},
      {"rumbo_chase"}, {"rumbo_chase_boss"}, {"rumbo_chase_boss2"},
      {"wispel"}, {"grinder_talado"}, {"coin2", true},
      {"coin"}, {"block"}, {"pinchos"}, {"block_rock"}, {"spring"}, {"block_ice"},
      {"grinder", false, true}, {"ground2", false, true}};
  return which == Collect::autosave ? autosave : pause_menu;
}

// Points as keys: positions are compared to a hundred-thousandth.
std::pair<long long, long long> key(double x, double y) {
  return {std::llround(x * 1e5), std::llround(y * 1e5)};
}

}  // namespace

LevelSettings scene_settings(const pk::World& w, double start_x, double start_y) {
  LevelSettings s;
  s.fondo = w.backgrounds[0].picture;
  const levelmanager* lm = w.first<levelmanager>();
  s.cronometro = lm ? lm->leveltime : 0;
  s.jugador_x = start_x;
  s.jugador_y = start_y;
  s.modo_noche = global.modo_noche;
  s.level_size = w.scene_width;
  s.apariencia = global.apariencia;
  return s;
}

std::vector<GroundEntry> scene_ground(pk::World& w) {
  std::vector<GroundEntry> out;
  const pk::KindDesc* g = named("ground");
  if (!g) return out;
  w.activate_kind(*g);
  std::vector<pk::Instance*> tiles = w.all(*g);
  out.reserve(tiles.size());
  for (pk::Instance* t : tiles) out.push_back({t->x, t->y, std::floor(t->image_index)});
  return out;
}

std::vector<ObjectEntry> scene_records(const pk::World& w) {
  std::vector<ObjectEntry> out;
  std::vector<restart_edition*> records = w.all<restart_edition>();
  out.reserve(records.size());
  for (const restart_edition* r : records) {
    ObjectEntry o;
    o.obj = r->obj;
    o.x_pos = r->x_pos;
    o.y_pos = r->y_pos;
    o.sprout_obj = r->sprout_obj;
    o.wings_obj = r->wings_obj;
    o.big_obj = r->big_obj;
    o.direct_plat = r->direct_plat;
    o.g_apilar = r->g_apilar;
    o.g_obj_apilar = r->g_obj_apilar;
    o.g_obj_apilar_wings = r->g_obj_apilar_wings;
    o.door_x = r->door_x;
    o.door_y = r->door_y;
    out.push_back(std::move(o));
  }
  return out;
}

std::vector<ObjectEntry> collect_scene(pk::World& w, Collect which, bool make_records) {
  if (make_records)
    for (restart_edition* r : w.all<restart_edition>()) r->destroy();
  if (which == Collect::autosave)
    for (const char* k : {"pinchos", "fireflower", "mushrooM1", "mushroom", "advert_controller"})
      if (const pk::KindDesc* d = named(k)) w.activate_kind(*d);
  auto& reg = pk::KindRegistry::get();
  std::vector<ObjectEntry> out;
  std::set<std::pair<long long, long long>> taken;
  for (const Step& st : steps(which)) {
    const pk::KindDesc* k = named(st.kind);
    if (!k) continue;
    if (st.wake_all) w.activate_kind(*k);
    std::string stored(reg.stored_id(*k));
    for (pk::Instance* i : w.all(*k)) {
      // Each instance once, under its own kind (a kind built on this one is
      // collected in its own step).
      if (&i->kind() != k) continue;
      auto at = key(i->x, i->y);
      if (st.once_per_point && taken.count(at)) continue;
      taken.insert(at);
      ObjectEntry o;
      o.obj = stored;
      o.x_pos = i->x;
      o.y_pos = i->y;
      if (make_records) {
        auto* r = w.create<restart_edition>(i->x, i->y);
        r->obj = o.obj;
        r->x_pos = o.x_pos;
        r->y_pos = o.y_pos;
        if (auto* link = dynamic_cast<restorable*>(i)) link->obj_generador = r->id;
      }
      out.push_back(std::move(o));
    }
  }
  return out;
}

bool player_point(const pk::World& w, double& x, double& y) {
  const pk::Instance* p = w.first<pelko>();
  if (!p)
    if (const pk::KindDesc* dead = named("deadpelko")) p = w.first(*dead);
  if (!p) return false;
  x = p->x;
  y = p->y;
  return true;
}

}  // namespace pelko
