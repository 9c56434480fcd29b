#include "engine/kind.h"
#include "shell/kinds.h"
#include "ui/pause_menu.h"
#include "ui/title_menu.h"
#include "ui/title_scene.h"

namespace pelko {

void register_ui_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(menu_button::desc());
  r.add(informacion::desc());
  r.add(modo_creacion::desc());
  r.add(mis_niveles::desc());
  r.add(about_panel::desc());
  r.add(button_close_about::desc());
  r.add(arrow_big::desc());
  r.add(button_start::desc());
  r.add(button_back::desc());
  r.add(button_home::desc());
  r.add(exit_button::desc());
  r.add(menu_pausa::desc());
  r.add(pausa_button::desc());
}

}  // namespace pelko
