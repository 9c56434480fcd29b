/*
 * Looks its targets up afresh on each call as the first instance of a kind and keeps no pointer
 * between calls; the play/edit button takes precedence over the level manager when a hold ends.
 */
#include "storage/editor_links.h"

#include "editor/editormanager.h"
#include "editor/pelko_editor.h"
#include "editor/toggle.h"
#include "engine/world.h"
#include "level/levelmanager.h"

namespace pelko {

void set_panel_state(pk::World& w, double expand_open) {
  if (editormanager* m = w.first<editormanager>()) m->expand_open = expand_open;
}

void end_hold_soon(pk::World& w) {
  if (creator_jugar_editar* b = w.first<creator_jugar_editar>())
    b->alarm[creator_jugar_editar::normal_activation] = 5;
  else if (levelmanager* lm = w.first<levelmanager>())
    lm->nopause = 0;
}

pk::Instance* start_marker(const pk::World& w) { return w.first<pelko_editor>(); }

}  // namespace pelko
