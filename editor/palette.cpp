/*
 * Builds and draws the row of twelve cards, and runs the larger palette that brings another kind
 * into it. During play a press on the expand button creates the panel, stows the side panels and
 * takes away the touch direction keys. A pick shifts the row one place left, puts the new card at
 * the right end and hands the kind to the cursors on a delay. Both a pick and the close button end
 * in panel_expand::close(), which puts back what opening the panel changed. The row is found by
 * searching the world for cards, with `value` as the place of a card in it.
 */
#include "editor/palette.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/context.h"
#include "editor/bg_selection.h"
#include "editor/cursor.h"
#include "editor/cursor1.h"
#include "editor/editormanager.h"
#include "editor/panels.h"
#include "editor/toggle.h"
#include "engine/assets.h"
#include "game/globals.h"

namespace pelko {

PK_DEFINE_KIND(card_item)
PK_DEFINE_KIND(expand)
PK_DEFINE_KIND(panel_expand)
PK_DEFINE_KIND(button_close)
PK_DEFINE_KIND(arrow_page)

const CardSpec kEditorPalette[12] = {
    {"ICE", 6, "blue", -1},         {"block", 18, "yellow", -1},   {"spring", 23, "green", -1},
    {"korrapod", 4, "green", -1},   {"wispel", 2, "green", -1},    {"rumbo_chase", 19, "purple", -1},
    {"muncher", 20, "purple", -1},  {"coin", 5, "blue", -1},       {"block_rock", 1, "blue", -1},
    {"block_ice", 0, "blue", -1},   {"pinchos", 22, "blue", -1},   {"ground", 8, "blue", -1}};

// The first three cards carry tools 0, 1 and 2; the rest hold -1 and leave the tool as it is.
const CardSpec kPlayPalette[12] = {
    {"grinder", 7, "blue", 0},      {"muncher", 20, "blue", 1},    {"wispel", 2, "blue", 2},
    {"block_ice", 0, "blue", -1},   {"pinchos", 22, "blue", -1},   {"ICE", 6, "blue", -1},
    {"block_rock", 6, "blue", -1},  {"coin", 5, "blue", -1},       {"coin2", 23, "blue", -1},
    {"korrapod", 4, "blue", -1},    {"block", 18, "blue", -1},     {"mushrooM1", 24, "blue", -1}};

// Slots 0 to 7 form the upper line and 8 to 15 the lower. The grinder is slot 9, so card_x() and
// card_y() put it at 113, 85 in the view.
const CardSpec kExpandPalette[16] = {
    {"korrapod", 4, "green", -1},   {"wispel", 2, "green", -1},     {"rumbo_chase", 19, "green", -1},
    {"muncher", 20, "green", -1},   {"block", 18, "green", -1},     {"ICE", 6, "green", -1},
    {"coin", 5, "green", -1},       {"coin2", 23, "green", -1},     {"pinchos", 22, "green", -1},
    {"grinder", 7, "green", -1},    {"block_rock", 1, "green", -1}, {"block_ice", 0, "green", -1},
    {"wispelO", 3, "green", -1},    {"mushrooM1", 24, "green", -1}, {"fireflower", 25, "green", -1},
    {"", 25, "green", -1}};

const char* card_pictures(double apariencia) {
  return apariencia == 1 ? "spr_card_pictures1" : "spr_card_pictures2";
}

// A colour takes two neighbouring frames, the second for the card under the pointer: green gives
// 4, and 5 when lit. An unlisted colour falls back to blue, frame 0.
int card_colour_frame(const std::string& c) {
  int k = c == "yellow" ? 1 : c == "green" ? 2 : c == "purple" ? 3 : 0;
  return 2 * k;
}

// Place and selection are left alone, so a card can change its contents without moving in the row.
void card_item::take(const CardSpec& s) {
  obj = s.obj;
  obj_draw = s.obj_draw;
  bg_color = s.bg_color;
  herramienta = s.herramienta;
}

void card_item::on_create() {
  sprite_index = world->assets.find_sprite("spr_card_item");
  image_speed = 0;
  depth = -20;
  // place_palette() sets `value` after create() returns and until then it is 0 on every card, so
  // the test for the first card has to wait for the timer.
  alarm[0] = 5;
}

// Slot 0 shows selected five frames in, with nothing chosen in the cursor.
void card_item::on_timer(int slot) {
  if (slot == 0 && value == 0) active = 1;
}

void card_item::on_draw() {
  anchor();
  // Progress opens the row from the left; a hidden card still takes presses.
  if (!(value + 2 < global.nivel)) return;
  // With global.nivel at 5, cards 0, 1 and 2 get this far and card 3 does not, as 3 + 2 is not
  // below 5.
  pk::Draw& d = world->draw;
  d.sprite(sprite_index, active == 1 ? 1 : 0, x, y);
  d.sprite(world->assets.find_sprite(card_pictures(2)), obj_draw, x + 4, y + 4);
  if (obj == "block_ice") {
    // Ice costs wood: how many more the store can pay for.
    char n[24];
    // With 30 wood the card shows *9. The buffer has room for the longest 64-bit number: star,
    // sign, 19 digits and the closing zero make 22.
    std::snprintf(n, sizeof n, "*%ld", long(std::lround(global.madera / 3 - 1)));
    d.halign = pk::HAlign::center;
    d.font = global.font;
    d.color = pk::c_white;
    d.text(x + 12, y + 20, n);
    // The alignment belongs to the shared draw object, so it is put back for the text that
    // follows.
    d.halign = pk::HAlign::left;
  }
}

// Takes an array of exactly twelve, so the sixteen-card table cannot be passed by mistake. The
// starting x is the same sum as card_item::offset_x(): card 3 stands at 116.
void place_palette(pk::World& w, const CardSpec (&cards)[12]) {
  for (int i = 0; i < 12; ++i)
    if (card_item* c = w.create<card_item>(w.camera.x + 38 + 26 * i, w.camera.y)) {
      c->value = i;
      c->take(cards[i]);
    }
}

void cards_off(pk::World& w) {
  for (card_item* c : w.all<card_item>()) c->active = 0;
}

// --- expand button ---

void expand::on_create() {
  sprite_index = world->assets.find_sprite("spr_expand");
  image_speed = 0;
  depth = -20;
}

void expand::on_step() {
  image_index = under_pointer() ? 1 : 0;
  // Opens the palette in play, not while editing. `active` is also set to 1 by the edit menu,
  // which blocks this button while that menu is up.
  if (!world->input.button_pressed() || active == 1 || !visible || level_of(*world).editing()) return;
  if (!pointer_over(*world, *this)) return;
  if (world->any(panel_expand::desc())) return;
  world->audio.play(snd_ed::palette_open);
  world->create<panel_expand>(world->camera.x, world->camera.y);
  erase_off(*world);
  if (cursor1* b = world->first<cursor1>()) b->frame = 0;
  if (editormanager* m = editor_manager(*world)) m->expand_open = 2;
  if (cursor* c = editor_cursor(*world)) {
    // Nothing is left in hand while the palette is open; a pick fills it again through the
    // cursor's timer.
    c->item_add = "";
    c->panels_out();
  }
  close_chooser(*world);
  if (touch_controls(*world)) keys_handler(*world, controllerparent::remove_direction_keys);
  active = 1;
  visible = false;
}

// --- expanded palette ---

void panel_expand::on_create() {
  sprite_index = world->assets.find_sprite("spr_panel_expand");
  image_speed = 0;
  depth = kOverlayDepth;
  double cx = world->camera.x, cy = world->camera.y;
  // The buttons are kept by id and not by pointer, so on_destroy() can ask whether they still
  // exist.
  if (auto* b = world->create<button_close>(cx + 349, cy + 17)) close_ = b->id;
  if (auto* a = world->create<arrow_page>(cx + 125, cy + 94)) {
    // ox and oy repeat the offsets used at creation, so the arrow keeps its place in the view when
    // the camera moves.
    a->ox = 125, a->oy = 94, left_ = a->id;
  }
  if (auto* a = world->create<arrow_page>(cx + 330, cy + 94)) {
    a->ox = 330, a->oy = 94, a->image_index = 1, right_ = a->id;
  }
}

void panel_expand::on_destroy() {
  for (int id : {close_, left_, right_})
    if (pk::Instance* i = world->find_any(id)) i->destroy();
  // Done here as well as in close(), so the expand button is freed even when the panel is
  // destroyed some other way.
  if (expand* e = world->first<expand>()) e->active = 0;
}

void panel_expand::on_step() {
  if (!world->input.button_pressed()) return;
  double px = world->camera.x + world->input.pointer_x();
  double py = world->camera.y + world->input.pointer_y();
  // Cards are 24 wide and 26 apart, so a press in the gap picks nothing. A press at 115, 60 in the
  // view falls in slot 1, which spans 113 to 136.
  for (int s = 0; s < 16; ++s) {
    double cx = world->camera.x + card_x(s), cy = world->camera.y + card_y(s);
    if (px >= cx && px < cx + 24 && py >= cy && py < cy + 28) {
      pick(s);
      // Leaves at once, since pick() may have destroyed this panel.
      return;
    }
  }
}

void panel_expand::pick(int slot) {
  const CardSpec& s = kExpandPalette[slot];
  if (!*s.obj) return;  // the last card only shows a picture
  // Cards are sorted by `value` first, so the shift below does not depend on the order in which
  // the world lists them. A kind already in the row is refused and the palette stays open.
  std::vector<card_item*> row(12, nullptr);
  for (card_item* c : world->all<card_item>())
    if (c->value >= 0 && c->value < 12) row[size_t(c->value)] = c;
  for (card_item* c : row)
    if (c && c->obj == s.obj) {
      world->audio.play(snd_ed::wrong);
      return;
    }
  // Copies from left to right, so a card is read before it is overwritten: A, B, C becomes B, C
  // and a free last place. The kind in card 0 drops out of the row. A pair with a missing card is
  // skipped.
  for (int i = 0; i < 11; ++i)
    if (row[size_t(i)] && row[size_t(i) + 1]) {
      row[size_t(i)]->obj = row[size_t(i) + 1]->obj;
      row[size_t(i)]->obj_draw = row[size_t(i) + 1]->obj_draw;
      row[size_t(i)]->bg_color = row[size_t(i) + 1]->bg_color;
      row[size_t(i)]->herramienta = row[size_t(i) + 1]->herramienta;
    }
  cards_off(*world);
  if (card_item* last = row[11]) {
    last->take(s);
    last->active = 1;
  }
  // The pick reaches the cursor 15 frames later, when the palette is gone.
  if (cursor* c = editor_cursor(*world)) {
    c->item_add_temp = s.obj;
    c->alarm[cursor::take_pick] = 15;
  }
  // While playing the building cursor places: it takes the pick as well.
  if (cursor1* b = world->first<cursor1>()) {
    b->item_add_temp = s.obj;
    b->alarm[cursor::take_pick] = 15;
  }
  world->audio.play(snd_ed::card);
  close(true);
}

void panel_expand::close(bool picked) {
  if (cursor* c = editor_cursor(*world)) c->panels_in();
  if (on_phone(*world))
    if (creator_jugar_editar* b = play_button(*world)) b->visible = true;
  if (expand* e = world->first<expand>()) {
    e->visible = true;
    e->active = 0;
  }
  // After a pick expand_open keeps its value of 2, because the kind has yet to reach the cursor;
  // closing without a pick clears it here.
  if (!picked)
    if (editormanager* m = editor_manager(*world)) m->expand_open = 0;
  if (touch_controls(*world)) keys_handler(*world, controllerparent::add_direction_keys);
  // Comes last, after the work that still needs this instance; on_destroy() then removes the
  // buttons.
  destroy();
}

void panel_expand::on_draw() {
  anchor();
  pk::Draw& d = world->draw;
  // The shade goes down first, so the panel and its cards are drawn over it at full brightness.
  d.rect_color(x, y, x + world->camera.w, y + world->camera.h, pk::c_black, 0.35, false);
  draw_self();
  const pk::Sprite* card = world->assets.find_sprite("spr_card_color");
  const pk::Sprite* pics = world->assets.find_sprite(card_pictures(global.apariencia));
  double px = world->camera.x + world->input.pointer_x();
  double py = world->camera.y + world->input.pointer_y();
  for (int s = 0; s < 16; ++s) {
    double cx = x + card_x(s), cy = y + card_y(s);
    // The same bounds as in on_step(), so the lit card is the one a press would pick.
    bool over = px >= cx && px < cx + 24 && py >= cy && py < cy + 28;
    d.sprite(card, card_colour_frame(kExpandPalette[s].bg_color) + (over ? 1 : 0), cx, cy);
    d.sprite(pics, kExpandPalette[s].obj_draw, cx + 4, cy + 4);
  }
}

// --- its buttons ---

void button_close::on_create() {
  dress("spr_editor_close", kOverlayDepth - 1, 349, 17);
}

void button_close::on_step() {
  image_index = pointer_over(*world, *this) ? 1 : 0;
  if (!world->input.button_pressed() || !pointer_over(*world, *this) || level_of(*world).editing()) return;
  world->audio.play(snd_ed::palette_close);
  // The last statement, because closing the panel destroys this button too.
  if (panel_expand* p = world->first<panel_expand>()) p->close(false);
}

void arrow_page::on_create() {
  sprite_index = world->assets.find_sprite("spr_arrow_page");
  image_speed = 0;
  visible = false;
  depth = kOverlayDepth - 1;
}

}  // namespace pelko
