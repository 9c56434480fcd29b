/*
 * Loads in two stages: the name is checked and the file decoded first, then load_doc_into_editor
 * writes the result into the globals, the world and the first instance it finds of several editor
 * kinds. A setting the document leaves unset, or whose instance is absent, is passed over.
 * Problems met on the way are collected and reported once the content is built.
 */
#include "storage/editor_load.h"

#include <cstdio>
#include <vector>

#include "editor/bg_selection.h"
#include "editor/editormanager.h"
#include "editor/pelko_editor.h"
#include "editor/toggle.h"
#include "engine/assets.h"
#include "engine/files.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "game/globals.h"
#include "storage/level_file.h"
#include "storage/load_guardabot.h"

namespace pelko {

void apply_loaded_theme(pk::World& w, const std::string& background) {
  apply_theme(w, background);
  close_chooser(w);
}

bool load_into_editor(pk::World& w, const std::string& name) {
  if (name.empty()) return false;
  if (name.find_first_of("/\\") != std::string::npos) {
    std::fprintf(stderr, "pelko: \"%s\" is not the name of a level in the level folder; not loaded\n",
                 name.c_str());
    return false;
  }
  // Joined without a separator, so global.directorio has to end with one.
  const std::string path = global.directorio + name;
  if (!pk::file_exists(path)) return false;
  std::optional<LevelDoc> doc = read_level(path);
  if (!doc) return false;
  load_doc_into_editor(w, path, *doc);
  return true;
}

void load_doc_into_editor(pk::World& w, const std::string& path, const LevelDoc& doc) {
  std::vector<std::string> problems;
  const LevelSettings& s = doc.settings;
  if (s.apariencia) global.apariencia = *s.apariencia;
  // A document can come straight from a caller without the reader's width check, so a width of 0
  // or less is dropped here too.
  if (s.level_size && *s.level_size > 0) w.scene_width = *s.level_size;
  if (s.modo_noche) global.modo_noche = *s.modo_noche;
  if (pelko_editor* m = w.first<pelko_editor>()) {
    if (s.jugador_x) m->x = *s.jugador_x;
    if (s.jugador_y) m->y = *s.jugador_y;
  }
  if (levelmanager* lm = w.first<levelmanager>())
    if (s.cronometro) lm->leveltime = *s.cronometro;
  if (s.fondo) {
    if (!w.assets.find_sprite(*s.fondo))
      problems.push_back("\"fondo\" names no background picture; the level keeps its background");
    // Called for an unknown name as well, so the chooser closes either way.
    apply_loaded_theme(w, *s.fondo);
  }
  build_level_content(w, doc, problems);
  report_level_problems(path, problems);
  if (editormanager* em = w.first<editormanager>()) {
    em->expand_open = 0;
    em->history.clear();
  }
  if (creator_jugar_editar* b = w.first<creator_jugar_editar>())
    b->alarm[creator_jugar_editar::tiles_ready] = 30;
}

}  // namespace pelko
