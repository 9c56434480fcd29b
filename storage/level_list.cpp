/*
 * Pages through the level file names: the list holds the names read at the start, while just the
 * shown page's names exist as item instances. A pressed page button finds its list by id and calls
 * turn, which rebuilds the page and then sets both buttons' enabled state. Lists, items and
 * buttons know one another by id, so a lookup has to allow for an instance that is gone.
 */
#include "storage/level_list.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/world.h"
#include "game/globals.h"
#include "storage/controls.h"
#include "storage/level_file.h"
#include "game/sounds.h"

namespace pelko {

PK_DEFINE_ABSTRACT_KIND(level_list)
PK_DEFINE_ABSTRACT_KIND(page_button)
PK_DEFINE_KIND(bt_gb_next)
PK_DEFINE_KIND(bt_gb_before)
PK_DEFINE_KIND(bt_load_next)
PK_DEFINE_KIND(bt_load_before)

void level_list::start(double next_x, double next_y, double before_x, double before_y,
                       const pk::KindDesc& next, const pk::KindDesc& before) {
  my_list = list_levels(global.directorio);
  show_page(0);
  // The cast is unchecked, so `next` and `before` must describe kinds derived from page_button.
  if (auto* n = static_cast<page_button*>(world->create(next, 0, 0))) {
    to_view(*n, next_x, next_y);
    n->list = id;
    n->enable(has_next());
    next_ = n->id;
  }
  if (auto* b = static_cast<page_button*>(world->create(before, 0, 0))) {
    to_view(*b, before_x, before_y);
    b->list = id;
    b->enable(false);
    before_ = b->id;
  }
}

void level_list::show_page(int p) {
  for (int i : items_)
    if (pk::Instance* it = world->find_any(i)) it->destroy();
  items_.clear();
  page = p;
  pos = first_pos();
  // With 20 names and 8 to a page, page 2 runs from 16 to min(20, 24) = 20, four items. A negative
  // p would wrap in size_t; turn refuses it beforehand.
  size_t from = size_t(p) * size_t(per_page());
  size_t to = std::min(my_list.size(), from + size_t(per_page()));
  for (size_t i = from; i < to; ++i) {
    if (pk::Instance* it = make_item(my_list[i], 84, pos)) items_.push_back(it->id);
    // Moves on even when no item was made, so a failed one leaves its row blank.
    pos += 25;
  }
}

void level_list::turn(int by) {
  int p = int(page) + by;
  // has_next speaks of the page still shown, so it limits forward turns alone: with 20 names, 8 to
  // a page, page 1 gives 16 < 20 and may advance, page 2 gives 24 and may not.
  if (p < 0 || (by > 0 && !has_next())) return;
  show_page(p);
  if (auto* n = world->find_as<page_button>(next_)) n->enable(has_next());
  if (auto* b = world->find_as<page_button>(before_)) b->enable(p > 0);
}

void level_list::on_destroy() {
  for (int i : items_)
    if (pk::Instance* it = world->find_any(i)) it->destroy();
  for (int i : {next_, before_})
    if (pk::Instance* b = world->find_any(i)) b->destroy();
}

void page_button::on_step() {
  if (!visible || !enabled() || !pressed_on(*this)) return;
  auto* l = world->find_as<level_list>(list);
  if (!l) return;
  if (const char* s = sound()) world->audio.play(s);
  l->turn(direction());
}

namespace {
// The page buttons stand in front of their list's panel (the browser's lies
// behind everything, the load list's over the editor).
void look(page_button& b, const char* sprite, double depth) {
  b.sprite_index = b.world->assets.sprite(sprite);
  // The frame number doubles as the enabled flag, so a running animation would switch the button
  // on and off.
  b.image_speed = 0;
  b.depth = depth;
}
}  // namespace

void bt_gb_next::on_create() { look(*this, "spr_bt_gb_next", -20); }
void bt_gb_before::on_create() { look(*this, "spr_bt_gb_before", -20); }
void bt_load_next::on_create() { look(*this, "spr_bt_load_next", -32); }
void bt_load_before::on_create() { look(*this, "spr_bt_load_before", -32); }
const char* bt_load_next::sound() const { return snd::item_select; }
const char* bt_load_before::sound() const { return snd::item_select; }

}  // namespace pelko
