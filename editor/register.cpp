/*
 * Registers the editor's kinds with the game in one call and plugs two editor functions into
 * restart_edition.
 */
#include "editor/bg_selection.h"
#include "editor/cursor.h"
#include "editor/cursor1.h"
#include "editor/editormanager.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "editor/pelko_editor.h"
#include "editor/toggle.h"
#include "game/register.h"
#include "game/restart_edition.h"

namespace pelko {

void register_editor_kinds() {
  // Assigned at run time, so the code that calls these hooks need not name the editor's functions.
  restart_edition::editor_step = &follow_drag;
  restart_edition::left_by = &left_in_place;
  // A kind added to the editor has to be listed here too to reach this call; each entry is the
  // address of the kind's own descriptor, not a copy.
  add_kinds({
      &view_control::desc(),
      &editormanager::desc(),
      &cursor_base::desc(),
      &cursor::desc(),
      &cursor1::desc(),
      &cursor_mask::desc(),
      &card_item::desc(),
      &expand::desc(),
      &panel_expand::desc(),
      &button_close::desc(),
      &arrow_page::desc(),
      &panel_left::desc(),
      &card_bg::desc(),
      &button_undo::desc(),
      &card_bg1::desc(),
      &panel_left208::desc(),
      &up_CUADRO::desc(),
      &menu_editor::desc(),
      &edit_menu::desc(),
      &button_close_menu::desc(),
      &erase::desc(),
      &robot::desc(),
      &grid::desc(),
      &grid_selected::desc(),
      &pelko_editor::desc(),
      &creator_jugar_editar::desc(),
      &bg_selection::desc(),
      &bg1::desc(),
  });
}

}  // namespace pelko
