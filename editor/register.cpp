#include "editor/bg_selection.h"
#include "editor/cursor.h"
#include "editor/cursor1.h"
#include "editor/editormanager.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "editor/pelko_editor.h"
#include "editor/restart_edition.h"
#include "editor/toggle.h"
#include "engine/kind.h"
#include "shell/kinds.h"

namespace pelko {

void register_editor_kinds() {
  auto& r = pk::KindRegistry::get();
  for (const pk::KindDesc* k :
       {&restart_edition::desc(), &view_control::desc(), &editormanager::desc(),
        &cursor_base::desc(), &cursor::desc(), &cursor1::desc(), &cursor_mask::desc(),
        &card_item::desc(), &expand::desc(), &panel_expand::desc(), &button_close::desc(),
        &arrow_page::desc(), &panel_left::desc(), &card_bg::desc(), &button_undo::desc(),
        &card_bg1::desc(), &panel_left208::desc(), &up_CUADRO::desc(), &menu_editor::desc(),
        &edit_menu::desc(), &button_close_menu::desc(), &erase::desc(), &robot::desc(),
        &grid::desc(), &grid_selected::desc(), &pelko_editor::desc(),
        &creator_jugar_editar::desc(), &bg_selection::desc(), &bg1::desc()})
    r.add(*k);
}

}  // namespace pelko
