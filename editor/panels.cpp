/*
 * Runs the controls around the edge of the view: side panels, background card, undo and redo, the
 * edit menu, the eraser, the robot and the grid. The controls check for themselves whether a press
 * counts, using the edit state, the manager's expand_open and the drag state of the cursor.
 * expand_open is the shared lock: the background chooser sets it to 1 and the menu to 2, and
 * whatever closes them must set it back to 0. Panels that create helpers keep their ids and
 * destroy them in on_destroy(). The slide of the side panels comes from the cursors, so these
 * controls read it and do not animate it.
 */
#include "editor/panels.h"

#include <cmath>

#include "game/context.h"
#include "editor/bg_selection.h"
#include "editor/cursor.h"
#include "editor/cursor1.h"
#include "editor/editormanager.h"
#include "editor/kinds.h"
#include "editor/palette.h"
#include "editor/toggle.h"
#include "engine/assets.h"
#include "player/pelko.h"
#include "game/kind_refs.h"
#include "game/globals.h"
#include "terrain/ground.h"
#include "terrain/ground2.h"

namespace pelko {

PK_DEFINE_KIND(panel_left)
PK_DEFINE_KIND(card_bg)
PK_DEFINE_KIND(button_undo)
PK_DEFINE_KIND(card_bg1)
PK_DEFINE_KIND(panel_left208)
PK_DEFINE_KIND(up_CUADRO)
PK_DEFINE_KIND(menu_editor)
PK_DEFINE_KIND(edit_menu)
PK_DEFINE_KIND(button_close_menu)
PK_DEFINE_KIND(erase)
PK_DEFINE_KIND(robot)
PK_DEFINE_KIND(grid)
PK_DEFINE_KIND(grid_selected)
PK_DEFINE_KIND(cursor_mask)

namespace {
// The panel, its card and its two buttons subtract this one number, which makes them slide as a
// single piece. Without an editor cursor they stand at their resting place.
double left_slide(const pk::World& w) {
  const cursor* c = editor_cursor(w);
  return c ? c->anim_left : 0;
}
// A player, or the body of one, is in the level.
bool someone_playing(const pk::World& w) {
  if (w.any(::pelko::pelko::desc())) return true;
  // A body counts as a player, so the moment after a death is still play. Kinds that are not
  // registered are passed over.
  for (KindId k : {k_deadpelko, k_deadpelko_fall})
    if (const pk::KindDesc* d = late_kind(k))
      if (w.any(*d)) return true;
  return false;
}
}  // namespace

void erase_off(pk::World& w) {
  erase* e = erase_button(w);
  if (e) e->turn_off();
  if (cursor* c = editor_cursor(w)) c->show_pointer();
  // With an erase button present its own watch supplies the building cursor; otherwise the world
  // is searched. Both cursors get their pointer back even if the eraser was already off.
  if (cursor1* b = e ? e->builder_.first(w) : w.first<cursor1>()) b->show_pointer();
}

// --- left panel ---

void panel_left::on_create() {
  sprite_index = world->assets.find_sprite("spr_panel_left");
  image_speed = 0;
  depth = -15;
  // The card destroys itself on creation when a player is in the level, so an id is kept and
  // looked up again later.
  if (auto* c = world->create<card_bg>(world->camera.x + 3, world->camera.y + 70)) card_ = c->id;
  if (auto* u = world->create<button_undo>(x, y)) undo_ = u->id;
  if (auto* r = world->create<button_undo>(x, y)) {
    // Both buttons are the same class, and this flag, set after creation, moves the second from
    // offset 5 to 31 and switches it to the redo list.
    r->redo = 1;
    redo_ = r->id;
  }
}

void panel_left::on_destroy() {
  for (int i : {card_, undo_, redo_})
    if (pk::Instance* k = world->find_any(i)) k->destroy();
}

double panel_left::offset_x() const { return -left_slide(*world); }

void panel_left::on_draw() {
  anchor();
  sprite_index = world->assets.find_sprite(on_phone(*world) ? "spr_panel_left_android" : "spr_panel_left");
  draw_self();
}

// --- background card ---

void card_bg::on_create() {
  if (someone_playing(*world)) {
    destroy();
    return;
  }
  sprite_index = world->assets.find_sprite("spr_card_bg");
  image_speed = 0;
  depth = -16;
  oy = 70;
}

double card_bg::offset_x() const { return 3 - left_slide(*world); }

void card_bg::on_step() {
  // The card follows the panel's visibility, since it is a separate instance that would otherwise
  // stay on view alone.
  if (const panel_left* p = world->first<panel_left>()) visible = p->visible;
  image_index = theme_index(world->backgrounds[0].picture);
  // Of the overlays only state 2 blocks the press. State 1 is the chooser this card opens, and a
  // second press must get through to close it.
  if (!pressed_by_pointer() || !level_of(*world).editing() || overlay_open(*world) == 2 || switching(*world))
    return;
  editormanager* m = editor_manager(*world);
  if (world->any(bg_selection::desc())) {
    close_chooser(*world);
    world->audio.play(snd_ed::panel_close);
    if (m) m->expand_open = 0;
    return;
  }
  world->create<bg_selection>(world->camera.x, world->camera.y);
  world->audio.play(snd_ed::panel_open);
  if (m) m->expand_open = 1;
  active = 1;
  // Eraser, cards and the kind in hand are all dropped, so no tool is still chosen while the
  // chooser is open.
  erase_off(*world);
  cards_off(*world);
  if (cursor* c = editor_cursor(*world)) c->item_add = "";
}

void card_bg::on_draw() {
  anchor();
  if (visible) draw_self();
}

// --- undo and redo ---

void button_undo::on_create() {
  sprite_index = world->assets.find_sprite("spr_undo");
  image_speed = 0;
  depth = -16;
  oy = 150;
}

double button_undo::offset_x() const { return (redo == 1 ? 31 : 5) - left_slide(*world); }

void button_undo::on_step() {
  if (const panel_left* p = world->first<panel_left>()) visible = p->visible;
  // Counts down the pressed look, which a successful undo or redo starts at 6.
  if (held_ > 0) --held_;
  if (!pressed_by_pointer()) return;
  editormanager* m = editor_manager(*world);
  if (!m) return;
  // The pointer is down on the button itself, which the history allows.
  bool done = redo == 1 ? m->history.redo_depth() > 0 : m->history.undo_depth() > 0;
  // expand_open must be 0 here, so even the background chooser blocks undo, unlike on the
  // background card.
  if (!done || !level_of(*world).editing() || m->expand_open != 0 || switching(*world)) return;
  const cursor* c = editor_cursor(*world);
  // Replaying a step during a drag could remove or move the very object being dragged.
  if (c && (c->move != 0 || c->object_move != 0)) return;
  // The history can still refuse, for instance when an open group already holds changes, so sound
  // and pressed look depend on its answer.
  if (redo == 1 ? m->history.redo(*world) : m->history.undo(*world)) {
    world->audio.play(redo == 1 ? snd_ed::redo : snd_ed::undo);
    held_ = 6;
  }
}

void button_undo::on_draw() {
  anchor();
  if (!visible) return;
  sprite_index = world->assets.find_sprite(redo == 1 ? "spr_redo" : "spr_undo");
  const editormanager* m = editor_manager(*world);
  size_t n = !m ? 0 : redo == 1 ? m->history.redo_depth() : m->history.undo_depth();
  // The pressed frame is tested before the empty one: undoing the last remaining step leaves n at
  // 0, yet the button still shows the press before it turns grey.
  image_index = held_ > 0 ? 1 : n == 0 ? 2 : 0;
  draw_self();
}

// --- saved-level play ---

void card_bg1::on_create() {
  dress("spr_card_bg", -16, 3, 70);
}

void card_bg1::on_step() {
  image_index = theme_index(world->backgrounds[0].picture);
  if (!pressed_by_pointer()) return;
  // The card works as a switch, closing the chooser if one is open. There is no test for editing
  // and expand_open is left alone, unlike in card_bg.
  if (world->any(bg_selection::desc())) {
    close_chooser(*world);
    world->audio.play(snd_ed::panel_close);
    return;
  }
  world->create<bg_selection>(world->camera.x, world->camera.y);
  world->audio.play(snd_ed::panel_open);
  active = 1;
}

void card_bg1::on_draw() {
  anchor();
  draw_self();
}

void panel_left208::on_create() {
  sprite_index = world->assets.find_sprite("spr_panel_left208");
  image_speed = 0;
  depth = -15;
}

void panel_left208::on_destroy() {
  // Clears both sorts of background card, whichever of them is in the scene.
  for (card_bg* c : world->all<card_bg>()) c->destroy();
  for (card_bg1* c : world->all<card_bg1>()) c->destroy();
}

void panel_left208::on_draw() {
  anchor();
  const cursor1* b = world->first<cursor1>();
  sprite_index =
      world->assets.find_sprite(on_phone(*world) ? "spr_panel_left208_android" : "spr_panel_left208");
  // The slide is applied to the drawing alone; x stays at the anchored place.
  world->draw.sprite(sprite_index, 0, x - (b ? b->anim_left : 0), y);
}

void up_CUADRO::on_create() {
  dress("spr_up_CUADRO", -15, 360, 40);
}

// --- menu button and edit menu ---

void menu_editor::on_create() {
  sprite_index = world->assets.find_sprite("spr_menu_editor");
  image_speed = 0;
  depth = -20;
  oy = 39;
}

double menu_editor::offset_x() const {
  const cursor* c = editor_cursor(*world);
  // Added and not subtracted, so the button leaves the view to the right while the left panel goes
  // left.
  return 358 + (c ? c->anim_right : 0);
}

void menu_editor::on_step() {
  image_index = under_pointer() ? 1 : 0;
  // Any overlay blocks the menu, the background chooser included.
  if (!pressed_by_pointer() || !level_of(*world).editing() || overlay_open(*world) != 0 || switching(*world))
    return;
  world->audio.play(snd_ed::menu_open);
  world->create<edit_menu>(world->camera.x, world->camera.y);
  erase_off(*world);
  if (cursor* c = editor_cursor(*world)) c->frame = 0;
  if (editormanager* m = editor_manager(*world)) m->expand_open = 2;
  // Keeps the expand button from reacting while the menu is open; edit_menu::on_destroy() releases
  // it.
  if (expand* e = world->first<expand>()) e->active = 1;
  if (touch_controls(*world)) keys_handler(*world, controllerparent::remove_direction_keys);
}

void edit_menu::on_create() {
  sprite_index = world->assets.find_sprite("spr_edit_menu");
  image_speed = 0;
  depth = kOverlayDepth;
  double cx = world->camera.x, cy = world->camera.y;
  if (auto* b = world->create<button_close_menu>(cx + 360, cy + 11)) made_.push_back(b->id);
  // A home button that already exists is left out of made_, so closing the menu removes just the
  // one the menu made.
  if (!kinds::button_home.exists(*world))
    if (pk::Instance* h = kinds::button_home.create(*world, cx + 211, cy + 139)) {
      h->depth = kOverlayDepth - 1;
      made_.push_back(h->id);
    }
  if (pk::Instance* e = kinds::exit_button.create(*world, cx + 356, cy + 186)) made_.push_back(e->id);
  // The save/load chooser's button, where the game has one.
  if (kinds::button_save_load_menu)
    if (pk::Instance* s =
            kinds::button_save_load_menu.create(*world, cx + save_load_x, cy + save_load_y))
      made_.push_back(s->id);
}

void edit_menu::on_destroy() {
  for (int i : made_)
    if (pk::Instance* k = world->find_any(i)) k->destroy();
  // expand_open and the direction keys are not restored here but in button_close_menu::on_step(),
  // so code that destroys the menu another way has to restore them itself.
  if (expand* e = world->first<expand>()) e->active = 0;
}

void edit_menu::on_draw() {
  anchor();
  draw_self();
}

void button_close_menu::on_create() {
  dress("spr_editor_close", kOverlayDepth - 1, 360, 11);
}

void button_close_menu::on_step() {
  image_index = under_pointer() ? 1 : 0;
  if (!pressed_by_pointer() || !level_of(*world).editing()) return;
  world->audio.play(snd_ed::menu_close);
  for (edit_menu* m : world->all<edit_menu>()) m->destroy();
  if (editormanager* m = editor_manager(*world)) m->expand_open = 0;
  if (touch_controls(*world)) keys_handler(*world, controllerparent::add_direction_keys);
}

// --- erase button ---

void erase::on_create() {
  dress("spr_erase", -20, 358, 126);
}

void erase::on_step() {
  image_index = active == 1 ? 1 : 0;
  // Repeated on each step while the eraser is on, so the cursor's picture holds even if something
  // else changes it.
  if (active == 1)
    if (cursor1* b = builder_.first(*world)) b->show_eraser();
}

void erase::on_timer(int slot) {
  if (slot == arm) can_clean = 1;
}

void erase::turn_on() {
  // can_clean stays 0 for 20 frames, which separates choosing the eraser from the first cleaning.
  active = 1;
  can_clean = 0;
  alarm[arm] = 20;
}

void erase::turn_off() {
  active = 0;
  can_clean = 0;
  // Stops the countdown. Turned off after 10 frames, the eraser would otherwise still get
  // can_clean set 10 frames later.
  alarm[arm] = -1;
}

// --- robot ---

void robot::on_create() {
  sprite_index = world->assets.find_sprite("spr_robot");
  image_speed = 0;
  depth = -20;
  ox = 558;  // its touch shape lies out of the view; it draws at 358
  oy = 30;
  // Held at 0 for the first 60 frames of the robot's life, until the timer sets it to 1.
  global.cobrar = 0;
  alarm[0] = 60;
}

void robot::on_timer(int slot) {
  if (slot == 0) global.cobrar = 1;
}

void robot::on_step() {
  const cursor1* b = builder_.first(*world);
  image_index = b && world->overlap(*b, b->x, b->y, *this) ? 1 : 0;
  chasers_.set_family(late_kind(k_rumbo_chase));
  const std::vector<pk::Instance*>& all = chasers_.active(*world);
  // Removes from the front of the list until most_chasers remain: two too many means entries 0 and
  // 1 go. The limit is added to i and not taken from the size, because an unsigned size smaller
  // than the limit would wrap round to a huge number.
  for (size_t i = 0; i + most_chasers < all.size(); ++i) all[i]->destroy();
}

void robot::on_draw() {
  anchor();
  // Drawn from the camera and not from x, which holds the place of the touch shape.
  world->draw.sprite(sprite_index, image_index, world->camera.x + 358, world->camera.y + 30);
}

// --- grid ---

void grid::on_create() {
  depth = 50;
  image_speed = 0;
}

// `fade` runs from 0, fully shown, to 1, hidden, by an eighth of fade_speed a step: speed 1 takes
// 8 steps and 0.5 takes 16. A speed of 0 means at rest. At either end the value is clamped and
// `reverse` is turned for the opposite direction.
void grid::on_step() {
  if (fade_speed == 0) return;
  fade += (reverse == 0 ? 1 : -1) * fade_speed / 8;
  if (reverse == 0 && fade >= 1) {
    fade = 1;
    fade_speed = 0;
    visible = false;
    reverse = 1;
  } else if (reverse == 1 && fade <= 0) {
    fade = 0;
    fade_speed = 0;
    reverse = 0;
  }
}

// The fade goes on from its present value, so a grid that is half way in turns back without a
// jump.
void grid::disappear(double speed) {
  reverse = 0;
  fade_speed = speed;
}

void grid::appear(double speed) {
  visible = true;
  reverse = 1;
  // A grid at full strength starts over from hidden; one caught part way through a fade continues
  // from there.
  if (fade <= 0) fade = 1;
  fade_speed = speed;
}

void grid::on_draw() {
  if (!visible || fade >= 1) return;
  const pk::Sprite* s = world->assets.find_sprite(light == 1 ? "spr_grid_light" : "spr_grid");
  if (!s) return;
  const pk::Camera& c = world->camera;
  double a = 1 - fade;
  // Rounds down to a whole tile so the pattern stays fixed to the level while the camera scrolls.
  // With a 16-wide sprite and the camera at 37, drawing starts at 32, which also covers the partly
  // visible left column.
  double x0 = std::floor(c.x / s->w) * s->w, y0 = std::floor(c.y / s->h) * s->h;
  for (double yy = y0; yy < c.y + c.h; yy += s->h)
    for (double xx = x0; xx < c.x + c.w; xx += s->w)
      world->draw.sprite_ext(s, 0, xx, yy, 1, 1, 0, pk::c_white, a);
}

// --- cell highlight and re-tiling area ---

void grid_selected::on_create() {
  sprite_index = world->assets.find_sprite("spr_grid_selected");
  image_speed = 0;
  depth = -18;
}

// Runs at the end of the step, after the cursor's own step, so the highlight does not trail it.
// Without a cursor it keeps its last cell.
void grid_selected::on_end_step() {
  if (const cursor* c = editor_cursor(*world)) {
    x = snap(c->x, 16);
    y = snap(c->y, 16);
  }
  image_index = value;
}

void grid_selected::on_draw() { draw_self(); }

void cursor_mask::on_create() {
  sprite_index = shape(*world, "shape_cursor_mask", size, size, size / 2, size / 2);
  // Not meant to be seen: the shape serves as the area that place_all() searches for tiles.
  visible = false;
  image_speed = 0;
}

void cursor_mask::on_end_step() {
  if (!level_of(*world).in_editor() || !level_of(*world).editing()) return;
  // A tile's frame depends on its neighbours, so the tiles under the mask are worked out again on
  // each editing step, after the step's own changes. Both ground kinds need their own pass.
  for (const pk::KindDesc* k : {&ground::desc(), &ground2::desc()})
    for (pk::Instance* t : world->place_all(*this, x, y, *k)) t->image_index = auto_tile(*t);
}

}  // namespace pelko
