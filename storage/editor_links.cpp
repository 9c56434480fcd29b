#include "storage/editor_links.h"

#include "engine/world.h"
#include "level/levelmanager.h"
#include "storage/load_guardabot.h"

namespace pelko {

namespace {
pk::Instance* first_named(const pk::World& w, const char* kind) {
  const pk::KindDesc* k = pk::KindRegistry::get().by_name(kind);
  return k ? w.first(*k) : nullptr;
}
}  // namespace

void set_panel_state(pk::World&, double) {}
double panel_state(const pk::World&) { return 0; }
void robot_off(pk::World&) {}

void end_hold_soon(pk::World& w) {
  if (pk::Instance* b = first_named(w, "creator_jugar_editar"))
    b->alarm[0] = 5;
  else if (levelmanager* lm = w.first<levelmanager>())
    lm->nopause = 0;
}

void ground_ready_soon(pk::World& w) {
  if (pk::Instance* b = first_named(w, "creator_jugar_editar")) b->alarm[3] = 30;
}

pk::Instance* start_marker(const pk::World& w) { return first_named(w, "pelko_editor"); }

void apply_loaded_theme(pk::World& w, const std::string& bg) {
  if (levelmanager* lm = w.first<levelmanager>()) {
    const char* music = theme_music(bg);
    if (*music) lm->levelmusic = music;
  }
}

}  // namespace pelko
