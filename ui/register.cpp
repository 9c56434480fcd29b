/*
 * Hands the descriptors of the title and pause menu kinds to add_kinds in one call, the abstract
 * menu_button included; a new kind here needs its own entry.
 */
#include "game/register.h"
#include "ui/pause_menu.h"
#include "ui/title_menu.h"
#include "ui/title_scene.h"

namespace pelko {

void register_ui_kinds() {
  add_kinds({
      &menu_button::desc(),
      &informacion::desc(),
      &modo_creacion::desc(),
      &mis_niveles::desc(),
      &about_panel::desc(),
      &button_close_about::desc(),
      &arrow_big::desc(),
      &button_start::desc(),
      &button_back::desc(),
      &button_home::desc(),
      &exit_button::desc(),
      &menu_pausa::desc(),
      &pausa_button::desc(),
  });
}

}  // namespace pelko
