/*
 * Hands add_kinds the descriptors of the objects used for listing, saving, loading and autosaving
 * levels, along with their buttons and notices. It creates no instances itself.
 */
#include "game/register.h"
#include "storage/autosave.h"
#include "storage/browser.h"
#include "storage/level_list.h"
#include "storage/load_guardabot.h"
#include "storage/load_list.h"
#include "storage/notices.h"
#include "storage/save_dialog.h"

namespace pelko {

// The list is kept by hand: PK_DEFINE_KIND in a source file does not add a kind here, so a new
// storage kind needs its own entry.
void register_storage_kinds() {
  add_kinds({
      &load_guardabot::desc(),
      &level_list::desc(),
      &page_button::desc(),
      &bt_gb_next::desc(),
      &bt_gb_before::desc(),
      &bt_load_next::desc(),
      &bt_load_before::desc(),
      &guardabot::desc(),
      &gb_button::desc(),
      &gb_level::desc(),
      &gb_panel_button::desc(),
      &bt_gb_play::desc(),
      &bt_gb_delete::desc(),
      &bt_gb_close::desc(),
      &guardando::desc(),
      &guardando_pause::desc(),
      &toast::desc(),
      &load_image::desc(),
      &button_save_load_menu::desc(),
      &panel_save_load::desc(),
      &button_save_load::desc(),
      &window_alert::desc(),
      &input::desc(),
      &button_notification_aceptar::desc(),
      &button_notification_cancelar::desc(),
      &panel_list::desc(),
      &list_item::desc(),
      &alert_load::desc(),
      &noti_load_button::desc(),
  });
}

}  // namespace pelko
