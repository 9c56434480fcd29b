/*
 * Turns a level file into a playable scene. At scene start the file is read, its settings are
 * applied to the globals, player, clock and background, and its ground tiles and restore records
 * are created. The records then make the real objects in their own steps. Timers finish the work:
 * slot 3 sets global.inicio, slot 0 removes the used records, and slot 1 allows pausing and
 * removes the loader. Slots 0 and 1 run only after a document has been applied.
 */
#include "storage/load_guardabot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/restart_edition.h"
#include "engine/assets.h"
#include "engine/files.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "level/weather.h"
#include "player/pelko.h"
#include "game/globals.h"
#include "storage/level_file.h"
#include "terrain/ground.h"

namespace pelko {

PK_DEFINE_KIND(load_guardabot)

const char* theme_music(const std::string& bg) {
  // Paired with kBackgrounds by index, so the two lists must keep the same order.
  static const char* const music[10] = {
      "music_ground",  "music_underground", "music_underwater", "music_castle", "music_ghost",
      "music_airship", "music_forest",      "music_sky",        "music_desert", "music_snow"};
  for (int i = 0; i < 10; ++i)
    if (bg == kBackgrounds[i]) return music[i];
  return "";
}

namespace {
// A name from a file as a message shows it: short, and on one line.
std::string shown(const std::string& name) {
  std::string s = name.substr(0, 40);
  // The cast matters where char is signed: the bytes of an accented letter would count as negative
  // and turn into '?'.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return name.size() > 40 ? s + "..." : s;
}
}  // namespace

void build_level_content(pk::World& w, const LevelDoc& doc, std::vector<std::string>& problems) {
  {
    size_t bad_frames = 0;
    for (const GroundEntry& e : doc.ground) {
      pk::Instance* t = w.create<ground>(e.x_pos, e.y_pos);
      if (!t || !t->alive()) continue;
      // A frame the ground picture does not have shows as its first frame.
      int frames = t->image_number();
      // With 16 frames, 3 is kept, while 16, -1 and 2.5 all become frame 0 and are counted. NaN
      // fails this test too, since it equals nothing.
      bool whole = e.subimagen == std::floor(e.subimagen);
      if (whole && e.subimagen >= 0 && e.subimagen < frames) {
        t->image_index = e.subimagen;
      } else {
        t->image_index = 0;
        ++bad_frames;
      }
      // Stops the animation, so the tile stays on the frame chosen above.
      t->image_speed = 0;
    }
    if (bad_frames)
      problems.push_back(
          std::to_string(bad_frames) +
          " ground tiles hold a frame the ground picture does not have; frame 0 shown");
  }

  size_t unknown = 0;
  std::vector<std::string> unknown_names;  // the first few, each once
  for (const PlacedObject& o : doc.objects) {
    // An entry naming no kind of this game is left out rather than kept as a
    // record that can never make anything.
    if (!o.obj.empty() && !restart_edition::kind_of(o.obj)) {
      // Names are compared in this shortened form, so two long names with the same first 40 bytes
      // are listed once.
      std::string n = shown(o.obj);
      n.insert(n.begin(), '"');
      n.push_back('"');
      // Up to four names are kept though three are shown; the fourth only tells the message to end
      // in ", ...".
      if (unknown_names.size() < 4 &&
          std::find(unknown_names.begin(), unknown_names.end(), n) == unknown_names.end())
        unknown_names.push_back(n);
      // Counts entries, not names: the same unknown name used six times adds six.
      ++unknown;
      continue;
    }
    auto* r = w.create<restart_edition>(o.x_pos, o.y_pos);
    // Copies just the PlacedObject part of the record; the rest of the instance stays as create()
    // made it.
    static_cast<PlacedObject&>(*r) = o;
    r->big_obj = 0;
  }
  if (unknown) {
    std::string names;
    for (size_t i = 0; i < unknown_names.size() && i < 3; ++i)
      names += (i ? ", " : "") + unknown_names[i];
    if (unknown_names.size() > 3) names += ", ...";
    problems.push_back(std::to_string(unknown) + " objects name no kind of this game (" + names +
                       "); skipped");
  }
  // Done once all the records stand. It reaches every record in the scene, not only those made
  // above.
  for (restart_edition* r : w.all<restart_edition>()) r->can_create = 1;
}

void load_guardabot::on_create() {
  visible = false;
  alarm[3] = 5;
}

void load_guardabot::on_scene_start() {
  const std::string& name = global.levelguardabot;
  if (name.empty()) return;
  // Levels are files of the level folder; a name that reaches elsewhere is
  // not one of them.
  if (name.find_first_of("/\\") != std::string::npos) {
    std::fprintf(stderr,
                 "pelko: \"%s\" is not the name of a level in the level folder; not loaded\n",
                 name.c_str());
    return;
  }
  // Joined with nothing between, so directorio must end in its own separator.
  std::string path = global.directorio + name;
  if (!pk::file_exists(path)) {
    std::fprintf(stderr, "pelko: there is no level \"%s\"\n", path.c_str());
    return;
  }
  std::vector<std::string> problems;
  std::optional<LevelDoc> doc = read_level(path, &problems);
  if (!doc) return;
  apply(*doc, problems);
  report_level_problems(path, problems);
}

// A setting missing from the document leaves the present value alone. Settings go in before the
// content is built.
void load_guardabot::apply(const LevelDoc& doc, std::vector<std::string>& problems) {
  const LevelSettings& s = doc.settings;
  if (s.apariencia) global.apariencia = *s.apariencia;
  if (s.level_size && *s.level_size > 0) world->scene_width = *s.level_size;
  if (s.modo_noche) global.modo_noche = *s.modo_noche;

  if (pelko* p = world->first<pelko>()) {
    // With "-4" the player starts where the level says. With this scene's name he starts 16 pixels
    // above the checkpoint: a checkpoint_y of 200 gives 184. With another scene's name he is not
    // moved.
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
  if (lm) lm->clock_in(50);

  if (s.fondo) {
    pk::Background& b = world->backgrounds[0];
    b.picture = world->assets.find_sprite(*s.fondo) ? *s.fondo : "";
    b.visible = !b.picture.empty();
    if (b.picture.empty())
      problems.push_back("\"fondo\" names no background picture (\"" + shown(*s.fondo) +
                         "\"); the level has no background");
    // A background of no theme leaves the music as it was.
    const char* music = theme_music(*s.fondo);
    // theme_music gives "" for a background of no theme, and the test of its first character
    // catches that.
    if (lm && *music) lm->levelmusic = music;
    place_theme_decorations(*world, *s.fondo, s.modo_noche.value_or(0) == 1,
                            s.jugador_x.value_or(0), s.jugador_y.value_or(0));
  }

  build_level_content(*world, doc, problems);
  // Gives the records 30 frames to make their objects before slot 0 destroys them.
  alarm[0] = 30;
}

void load_guardabot::on_timer(int slot) {
  switch (slot) {
    case 3:
      global.inicio = 1;  // from now on created objects pay their charges
      break;
    case 0:
      for (restart_edition* r : world->all<restart_edition>()) r->destroy();
      // Pausing is allowed 20 frames after the records go, about 50 after the level was built.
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
