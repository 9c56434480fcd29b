#include "editor/restart_edition.h"
#include "engine/kind.h"
#include "shell/kinds.h"
#include "storage/autosave.h"
#include "storage/browser.h"
#include "storage/load_list.h"
#include "storage/notices.h"
#include "storage/save_dialog.h"
#include "storage/level_list.h"
#include "storage/load_guardabot.h"

namespace pelko {

void register_storage_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(load_guardabot::desc());
  r.add(level_list::desc());
  r.add(page_button::desc());
  r.add(bt_gb_next::desc());
  r.add(bt_gb_before::desc());
  r.add(bt_load_next::desc());
  r.add(bt_load_before::desc());
  r.add(guardabot::desc());
  r.add(gb_button::desc());
  r.add(gb_level::desc());
  r.add(gb_panel_button::desc());
  r.add(bt_gb_play::desc());
  r.add(bt_gb_delete::desc());
  r.add(bt_gb_close::desc());
  r.add(guardando::desc());
  r.add(guardando_pause::desc());
  r.add(toast::desc());
  r.add(load_image::desc());
  r.add(button_save_load_menu::desc());
  r.add(panel_save_load::desc());
  r.add(button_save_load::desc());
  r.add(window_alert::desc());
  r.add(input::desc());
  r.add(button_notification_aceptar::desc());
  r.add(button_notification_cancelar::desc());
  r.add(panel_list::desc());
  r.add(list_item::desc());
  r.add(alert_load::desc());
  r.add(noti_load_button::desc());
}

}  // namespace pelko
