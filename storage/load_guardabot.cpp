#include "storage/load_guardabot.h"

#include "editor/restart_edition.h"
#include "engine/assets.h"
#include "engine/files.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "shell/globals.h"
#include "storage/level_file.h"

namespace pelko {

PK_DEFINE_KIND(load_guardabot)

const char* theme_music(const std::string& bg) {
  static const char* const music[10] = {"music_ground", "music_underground", "music_underwater",
                                        "music_castle",  "music_ghost",       "music_airship",
                                        "music_forest",  "music_sky",         "music_desert",
                                        "music_snow"};
  for (int i = 0; i < 10; ++i)
    if (bg == kBackgrounds[i]) return music[i];
  return "";
}

void load_guardabot::on_create() {
  visible = false;
  alarm[3] = 5;
}

void load_guardabot::on_scene_start() {
  if (global.levelguardabot.empty()) return;
  std::string path = global.directorio + global.levelguardabot;
  if (!pk::file_exists(path)) {
    std::fprintf(stderr, "pelko: there is no level \"%s\"\n", path.c_str());
    return;
  }
  std::optional<LevelDoc> doc = read_level(path);
  if (!doc) return;
  apply(*doc);
}

void load_guardabot::apply(const LevelDoc& doc) {
  const LevelSettings& s = doc.settings;
  if (s.apariencia) global.apariencia = *s.apariencia;
  if (s.level_size && *s.level_size > 0) world->scene_width = *s.level_size;
  if (s.modo_noche) global.modo_noche = *s.modo_noche;

  if (pelko* p = world->first<pelko>()) {
    if (global.checkpointroom == "-4") {
      if (s.jugador_x) p->x = *s.jugador_x;
      if (s.jugador_y) p->y = *s.jugador_y;
    } else if (global.checkpointroom == world->scene_name) {
      p->x = global.checkpoint_x;
      p->y = global.checkpoint_y - 16;
    }
  }

  levelmanager* lm = world->first<levelmanager>();
  if (s.cronometro) global.timer = *s.cronometro;
  if (lm) lm->alarm[2] = 50;

  if (s.fondo) {
    pk::Background& b = world->backgrounds[0];
    b.picture = world->assets.find_sprite(*s.fondo) ? *s.fondo : "";
    b.visible = !b.picture.empty();
    if (lm) lm->levelmusic = theme_music(*s.fondo);
  }

  if (const pk::KindDesc* g = pk::KindRegistry::get().by_name("ground")) {
    for (const GroundEntry& e : doc.ground) {
      pk::Instance* t = world->create(*g, e.x_pos, e.y_pos);
      if (!t) continue;
      t->image_index = e.subimagen;
      t->image_speed = 0;
    }
  }

  for (const ObjectEntry& o : doc.objects) {
    auto* r = world->create<restart_edition>(o.x_pos, o.y_pos);
    r->obj = o.obj;
    r->x_pos = o.x_pos;
    r->y_pos = o.y_pos;
    r->sprout_obj = o.sprout_obj;
    r->wings_obj = o.wings_obj;
    r->big_obj = 0;
    r->direct_plat = o.direct_plat;
    r->g_apilar = o.g_apilar;
    r->g_obj_apilar = o.g_obj_apilar;
    r->g_obj_apilar_wings = o.g_obj_apilar_wings;
    r->door_x = o.door_x;
    r->door_y = o.door_y;
  }
  for (restart_edition* r : world->all<restart_edition>()) r->can_create = 1;
  alarm[0] = 30;
}

void load_guardabot::on_timer(int slot) {
  switch (slot) {
    case 3:
      global.inicio = 1;  // from now on created objects pay their charges
      break;
    case 0:
      for (restart_edition* r : world->all<restart_edition>()) r->destroy();
      alarm[1] = 20;
      break;
    case 1:
      if (levelmanager* lm = world->first<levelmanager>()) {
        lm->nopause = 0;
        lm->canpause = 1;
      }
      destroy();
      break;
    default:
      break;
  }
}

}  // namespace pelko
