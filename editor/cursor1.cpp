/*
 * Runs the building cursor while a level is played. Each step follows the pointer and slides the
 * panels, then either stands aside for the editor cursor or goes on to place, drag, drop and
 * erase, and last looks at what lies under the pointer. The steps share the state of cursor_base:
 * a selected card, a nonzero move or a nonzero object_move keeps a touched thing from being picked
 * up.
 */
#include "editor/cursor1.h"

#include <algorithm>

#include "game/context.h"
#include "editor/editormanager.h"
#include "editor/kinds.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "engine/assets.h"
#include "game/globals.h"
#include "terrain/blockparent.h"
#include "terrain/bumper.h"

namespace pelko {

PK_DEFINE_KIND(cursor1)

void cursor1::on_create() {
  cursor_base::on_create();
  anim_left = 1;
}

// Both halves are needed: in a level under edit that has no editor cursor, this one keeps working.
bool cursor1::standing_aside() const { return level_of(*world).editing() && editor_cursor(*world); }

void cursor1::on_step() {
  follow_pointer();
  slide_panels();
  const erase* e = erase_button(*world);
  if (!e || e->active == 0) show_pointer();
  const bool aside = standing_aside();
  visible = !on_phone(*world) && !aside;
  // Standing aside it has no shape, so nothing placed under the pointer
  // takes it for a building cursor.
  mask_index = aside ? shape(*world, "shape_none", 1, 1, 0, 0, true) : point_shape();
  // Pointer, panels and visibility are already up to date here; from this line on the step changes
  // the level.
  if (aside) return;
  const pk::Input& in = world->input;
  History* h = history();
  // Only the step in which the button goes down counts, so a held button places once. The history
  // group opens and closes around that one placement.
  if (in.button_pressed() && !item_add.empty() && free_spot(true)) {
    if (h) h->begin();
    place_here(true);
    if (h) h->end();
  }
  drag_step();
  drop();
  if (e && e->active == 1) frame = in.button() ? 1 : 0;
  erase_button_press(false);
  // Runs in each step while one of these cards is selected; with another card or none the tool
  // stays as it was.
  if (item_add == "wispel") global.herramienta = 2;
  if (item_add == "muncher") global.herramienta = 1;
  if (item_add == "grinder") global.herramienta = 0;
  touch();
}

void cursor1::touch() {
  pk::World& w = *world;
  const pk::Input& in = w.input;
  if (in.button_pressed() && !level_of(w).editing() && overlay_open(w) == 0)
    if (auto* c = static_cast<card_item*>(w.place(*this, x, y, card_item::desc()))) press_card(*c);
  // The list is gathered before its members are handled, so each is checked again for being alive
  // when its turn comes.
  for (pk::Instance* i : touching({&blockparent::desc(), &bumper::desc()},
                                  {k_block_ice, k_coin, k_pinchos, k_enemyparent, k_deactenemyparent}))
    if (i->alive()) touch_placed(*i);
}

void cursor1::touch_placed(pk::Instance& i) {
  const pk::Input& in = world->input;
  erase* e = erase_button(*world);
  const bool tool = e && e->active == 1;
  const bool armed = tool && e->can_clean == 1;
  const bool enemy = is_kind(i, k_enemyparent) || is_kind(i, k_deactenemyparent);
  if (enemy) return;  // enemies are the editor cursor's, while editing
  if (!in.button()) return;
  // Tests the held button, not the press, so sweeping over several things erases each in turn.
  // This comes before the branches by kind, which is why coins and ice can be erased though
  // neither can be dragged.
  if (armed) {
    erase_touched(i);
    return;
  }
  const bool free_hand = move == 0 && object_move == 0 && item_add.empty() && !tool;
  if (is_kind(i, k_coin)) {
    if (in.button_pressed() && !tool) remembered_coin_ = i.id;
    return;
  }
  if (is_kind(i, k_ICE) || is_kind(i, k_block_ice)) return;  // erase only
  if (is_kind(i, k_pinchos)) {
    const pk::KindDesc* inhibit = late_kind(k_inhibidor_vk);
    bool guarded = (inhibit && strip_meets(*inhibit)) || strip_meets(robot::desc()) ||
                   strip_meets(menu_editor::desc()) || strip_meets(card_bg::desc()) ||
                   strip_meets(card_item::desc());
    if (guarded || move != 0 || object_move != 0 || !item_add.empty() || strip_meets(erase::desc()))
      return;
    // Reached with the tool on only while can_clean is not 1. The drag then wins and switches the
    // tool off, whereas the last branch needs the tool to be off already.
    if (tool) erase_off(*world);
    start_drag(i);
    frame = 0;
    return;
  }
  if (free_hand && !strip_meets(erase::desc())) start_drag(i);
}

}  // namespace pelko
