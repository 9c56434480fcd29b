#include "resources/recurssos.h"

#include <cmath>

#include "engine/files.h"
#include "engine/world.h"
#include "game/globals.h"
#include "game/kind_refs.h"
#include "game/sounds.h"
#include "game/store.h"
#include "player/pelko.h"
#include "resources/stations.h"
#include "storage/autosave.h"

namespace pelko {

PK_DEFINE_KIND(recurssos)

namespace {

struct StoredKey {
  const char* key;
  double* global;
  double def;
};

// Every key but "madera", in reading order, with its default.
const StoredKey stored_keys[] = {
    {"smiles_kill", &global.smiles_kill, 0},
    {"nivel_coin", &global.nivel_coin, 0},
    {"lenar", &global.lenar, 1},
    {"ataque", &global.ataque, 1},
    {"nivel", &global.nivel, 1},
    {"smile", &global.smile, 1},
    {"flecha", &global.flecha, 1},
    {"piedra", &global.piedra, 0},
    {"hierro", &global.hierro, 0},
    {"acero", &global.acero, 0},
    {"oro", &global.oro, 0},
    {"rubi", &global.rubi, 0},
    {"diamante", &global.diamante, 0},
    {"fuego_rojo", &global.fuego_rojo, 0},
    {"fuego_azul", &global.fuego_azul, 0},
    {"fuego_verde", &global.fuego_verde, 0},
};

// A stored value the game can use: a finite number. Anything else (text,
// "nan", "inf") is treated as a missing key.
bool usable(const pk::Ini& ini, const char* key, double& out) {
  if (!ini.key_exists("Recursos", key)) return false;
  std::optional<double> v = pk::text_to_number(ini.read_string("Recursos", key, ""));
  if (!v || !std::isfinite(*v)) return false;
  out = *v;
  return true;
}

// One rule of the stage advance: at `stage`, when the measured count passes
// `above`, the stage becomes `next`; some rules bring chasers or a boss.
struct StageRule {
  double stage;
  bool by_wood;  // wood, else defeated enemies
  double above;
  double next;
  int chaser_pairs;
  const KindRef* boss;
  double boss_dx;
  bool store_now;
};

const StageRule stage_rules[] = {
    {0, true, 77, 1, 0, nullptr, 0, false},
    {1, true, 999, 2, 0, nullptr, 0, false},  // only when the first rule did not match
    {9, false, 50, 10, 0, nullptr, 0, false},
    {10, false, 60, 11, 3, nullptr, 0, false},
    {11, false, 66, 12, 0, &kinds::rumbo_chase_boss3, -300, false},
    {13, false, 80, 14, 0, nullptr, 0, false},
    {14, false, 96, 15, 0, nullptr, 0, true},
    {15, false, 110, 16, 1, nullptr, 0, false},
    {16, false, 120, 17, 0, nullptr, 0, false},
    {17, false, 130, 18, 4, nullptr, 0, false},
    {18, false, 140, 19, 7, nullptr, 0, false},
    {19, false, 150, 20, 0, nullptr, 0, false},
    {20, false, 150, 21, 0, nullptr, 0, false},
    {21, false, 160, 22, 0, &kinds::rumbo_chase_boss2, -300, false},
    {22, false, 170, 23, 0, nullptr, 0, false},
    {23, false, 180, 24, 0, nullptr, 0, false},
    {24, false, 200, 25, 0, nullptr, 0, false},
    {25, false, 220, 26, 0, nullptr, 0, false},
    {26, false, 240, 27, 0, nullptr, 0, false},
    {27, false, 260, 28, 0, &kinds::rumbo_chase_boss4, 300, false},
    {29, false, 300, 30, 0, nullptr, 0, false},
};

}  // namespace

void recurssos::load_store() {
  store_settle();  // changes of this frame first
  pk::Ini ini;
  const bool readable = ini.open(store_path());
  const bool exists = pk::file_exists(store_path());
  for (const StoredKey& k : stored_keys) {
    if (usable(ini, k.key, *k.global)) continue;
    *k.global = k.def;
    if (readable) ini.write_real("Recursos", k.key, k.def);
  }
  double wood = 0;
  if (exists) {
    global.madera = usable(ini, "madera", wood) ? wood : 0;
  } else {
    global.madera = 0;
    if (readable) ini.write_real("Recursos", "madera", 0);
  }
  // A store that could not be read is left as it is: the defaults play, and
  // nothing is written over what the player has collected.
  if (!readable) {
    std::fprintf(stderr,
                 "pelko: the resource store \"recursos2.ini\" could not be read; "
                 "playing with the starting values\n");
    return;
  }
  if (!ini.close())
    std::fprintf(stderr, "pelko: the resource store \"recursos2.ini\" could not be written\n");
}

void recurssos::on_create() {
  global.inicio = 0;
  load_store();
  global.herramienta = 0;
  visible = false;
}

void recurssos::spawn(const KindRef& kind, double px, double py, double order) {
  if (pk::Instance* i = kind.create(*world, px, py); i && order != 0) i->depth = order;
}

void recurssos::spawn_chaser_pair(double px, double py) {
  spawn(kinds::rumbo_chase, px + 300, py - 200);
  spawn(kinds::rumbo_chase, px - 300, py - 200);
}

int recurssos::advance_stage(double px, double py) {
  int matched = 0;
  bool first_matched = false;
  for (const StageRule& r : stage_rules) {
    if (&r == &stage_rules[1] && first_matched) continue;
    const double count = r.by_wood ? global.madera : global.smiles_kill;
    if (global.nivel != r.stage || !(count > r.above)) continue;
    if (&r == &stage_rules[0]) first_matched = true;
    global.nivel = r.next;
    ++matched;
    world->audio.play(snd::path_open, 10);
    alarm[stage_save] = 1;
    for (int p = 0; p < r.chaser_pairs; ++p) spawn_chaser_pair(px, py);
    if (r.boss) spawn(*r.boss, px + r.boss_dx, py - 200);
    if (r.store_now) store_write("nivel", global.nivel);
  }
  return matched;
}

void recurssos::on_step() {
  // The stations stand at the far end of a saved level, once it is built.
  if (!stations_placed_ && global.inicio == 1 && world->scene_name == "rm_guardabot_play") {
    stations_placed_ = true;
    place_stations(*world);
  }
  pk::Instance* player = world->first<pelko>();
  if (!player) return;
  global.tipo_recompensa = "madera";
  const double px = player->x, py = player->y;
  advance_stage(px, py);
  x = world->camera.x + 360;
  y = world->camera.y + 70;
  if (global.nivel == 8 && !kinds::rumbo_chase.exists(*world))
    spawn(kinds::rumbo_chase, x, y, -100);
  // From stage 5 on there is always someone hunting the player.
  if (global.nivel > 4 && !kinds::rumbo_chase.exists(*world)) {
    spawn(kinds::rumbo_chase, px + 300, py - 200);
    spawn(kinds::rumbo_chase, px - 300, py + 200);
  }
}

void recurssos::on_timer(int slot) {
  if (slot != stage_save) return;
  store_write("nivel", global.nivel);
  world->create<guardando>(x, y);
}

}  // namespace pelko
