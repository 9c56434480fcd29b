/*
 * Turns the pointer into edits of the level: it paints the kind held in item_add, drags placed
 * instances, erases them and slides the side panels. The shared base holds these actions, and
 * cursor::on_step runs them in a fixed order: slide, paint, carry, drop, eraser button, then
 * touch. A recorded instance and its restart_edition hold each other's ids, and the actions keep
 * the two in step. Changes made between a press and its release are gathered in one history
 * stroke. Painting waits while something is dragged, and a drag starts only with no card held.
 */
#include "editor/cursor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/context.h"
#include "editor/bg_selection.h"
#include "editor/cursor1.h"
#include "editor/editormanager.h"
#include "editor/kinds.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "editor/pelko_editor.h"
#include "game/restart_edition.h"
#include "game/restorable.h"
#include "editor/toggle.h"
#include "engine/assets.h"
#include "entities/enemyparent.h"
#include "entities/physicsparent.h"
#include "game/globals.h"
#include "game/contents.h"
#include "game/kind.h"
#include "terrain/block_rock.h"
#include "terrain/blockparent.h"
#include "terrain/bumper.h"
#include "terrain/ground.h"

namespace pelko {

PK_DEFINE_ABSTRACT_KIND(cursor_base)
PK_DEFINE_KIND(cursor)

namespace {

constexpr double kDragDepth = -19;
// Six steps open either panel: 6 * 5.5 is exactly 33, while 6 * 9.7 is 58.2 and is cut to 58.
constexpr double kRightMost = 33, kRightStep = 5.5;
constexpr double kLeftMost = 58, kLeftStep = 9.7;

bool is_named(const pk::Instance& i, const char* name) { return std::string_view(i.kind_name()) == name; }

// Whether making one of the kind now costs its creation charge (and so may
// be refused for want of it).
bool charge_applies(const pk::KindDesc& k) {
  const Charge& c = traits_of(k).charge;
  // A charge marked once_loaded counts only when inicio is 1; with cobrar at 1 and inicio at 0
  // such a kind is free.
  return c.pays && global.cobrar == 1 && !(c.once_loaded && global.inicio != 1);
}

}  // namespace

// The set is matched against the card's name. Ground is not in it, so place_here reports ground to
// the history without making a record.
bool keeps_record(const std::string& k, bool /*building*/) {
  // Both cursors keep a record for every kind either of them records: a kind
  // the expanded palette put on the row must survive switches and saves when
  // the editor cursor places it too.
  static const std::set<std::string> kinds = {
      "ICE",    "block",   "rumbo_chase", "korrapod",  "block_rock", "block_ice",
      "pinchos", "wispel", "muncher",     "grinder",   "spring",     "bumper",
      "mushrooM1", "fireflower", "coin",  "wispelO",   "coin2"};
  return kinds.count(k) > 0;
}

// --- shared ---

void cursor_base::on_create() {
  sprite_index = world->assets.find_sprite("spr_cursor");
  // Collisions use this small shape and not the cursor's picture, so a change of picture or frame
  // does not move the point that touches.
  mask_index = point_shape();
  image_speed = 0;
  depth = -1000;
  follow_pointer();
}

const pk::Sprite* cursor_base::point_shape() const {
  return shape(*world, "shape_cursor_point", 1, 6, 0, 3);
}

void cursor_base::fields(pk::Fields& f) const {
  auto kind_or_0 = [](const std::string& s) -> nlohmann::json {
    return s.empty() ? nlohmann::json(0) : nlohmann::json(s);
  };
  f.add("item_add", kind_or_0(item_add));
  f.add("item_add_temp", kind_or_0(item_add_temp));
  PK_FIELDS(f, move, object_move, obj_depth, anim_right, cont_panel_right, anim_left,
            cont_panel_left, frame, eraser);
}

void cursor_base::on_timer(int slot) {
  if (slot != take_pick) return;
  // Until this timer fires the pick waits in item_add_temp; clearing expand_open then lets on_step
  // paint again.
  item_add = item_add_temp;
  item_add_temp.clear();
  if (editormanager* m = editor_manager(*world)) m->expand_open = 0;
}

void cursor_base::on_draw() {
  if (!visible) return;
  pk::Draw& d = world->draw;
  if (eraser == 1) {
    d.sprite(world->assets.find_sprite("spr_cursor_erase"), frame, x, y);
    return;
  }
  // Two frames are used for each value of jugador: 2 with frame 1 gives picture 5. The clamp keeps
  // a stray value from choosing a picture beyond the fourth pair.
  int who = std::clamp(int(global.jugador), 0, 3);
  d.sprite(sprite_index, who * 2 + frame, x, y);
}

void cursor_base::follow_pointer() {
  x = world->camera.x + world->input.pointer_x();
  y = world->camera.y + world->input.pointer_y();
}

// A panel's state is 0 when the pointer moves it, 1 sliding out, 3 held out and 2 sliding in. Out
// starts only from 0 and in only from 3, so a command given during a slide is ignored.
void cursor_base::panels_out() {
  if (cont_panel_right == 0) cont_panel_right = 1;
  if (cont_panel_left == 0) cont_panel_left = 1;
}

void cursor_base::panels_in() {
  if (cont_panel_right == 3) cont_panel_right = 2;
  if (cont_panel_left == 3) cont_panel_left = 2;
}

// The pointer moves the panels only while editing; commanded slides run in
// either mode.
void cursor_base::slide_panels() {
  const bool edit = level_of(*world).editing();
  const double px = x - world->camera.x, py = y - world->camera.y;
  const bool dragging = move == 1;
  const erase* e = erase_button(*world);
  const bool erasing = e && e->active == 1;
  // The menu button on the right.
  if (cont_panel_right == 0) {
    // In state 0 the panel follows the pointer a step a frame: it opens while something is dragged
    // right of 349 and below 32, and closes when the pointer is left of 349, dragging or not.
    if (edit && px > 349 && py > 32 && dragging && anim_right <= kRightMost) {
      anim_right += kRightStep;
      if (!(anim_right < kRightMost)) anim_right = kRightMost;
    } else if (edit && px < 349 && anim_right > 0) {
      anim_right = std::max(0.0, anim_right - kRightStep);
    }
  } else if (cont_panel_right == 1) {
    if (anim_right <= kRightMost) anim_right += kRightStep;
    if (!(anim_right < kRightMost)) {
      anim_right = kRightMost;
      cont_panel_right = 3;
    }
  } else if (cont_panel_right == 2) {
    anim_right -= kRightStep;
    if (!(anim_right > 0)) {
      anim_right = 0;
      cont_panel_right = 0;
    }
  }
  // The left panel.
  if (cont_panel_left == 0) {
    if (edit && px < 61 && py > 32 && (dragging || erasing) && anim_left <= kLeftMost + 1) {
      anim_left = anim_left < kLeftMost ? anim_left + kLeftStep : kLeftMost;
      anim_left = std::min(anim_left, kLeftMost);
    } else if (edit && px > 61 && anim_left > 0) {
      anim_left = std::max(0.0, anim_left - kLeftStep);
    }
  } else if (cont_panel_left == 1) {
    if (anim_left <= kLeftMost + 0.2) anim_left += kLeftStep;
    if (!(anim_left < kLeftMost)) {
      anim_left = kLeftMost;
      cont_panel_left = 3;
    }
  } else if (cont_panel_left == 2) {
    if (anim_left >= -2) anim_left -= kLeftStep;
    if (!(anim_left > 0)) {
      anim_left = 0;
      cont_panel_left = 0;
    }
  }
}

bool cursor_base::meets(const pk::KindDesc& k, double dx) const {
  return world->place_meeting(*this, x + dx, y, k);
}

pk::Instance* cursor_base::strip_first(const pk::KindDesc& k) const {
  // Takes 4 off the top and 1 off the bottom of the cursor's box, so a thing that meets() barely
  // touches may be missed here.
  return world->in_rect(bbox_left(), bbox_top() + 4, bbox_right(), bbox_bottom() - 1, k, false, this);
}

bool cursor_base::strip_meets(const pk::KindDesc& k) const { return strip_first(k) != nullptr; }

// Placed kinds and the editor's own controls both count as obstacles, so a press on a card or
// button does not paint behind it. With building set, more kinds are added.
bool cursor_base::free_spot(bool building) const {
  const pk::KindDesc* plain[] = {&ground::desc(),       &card_item::desc(),   &erase::desc(),
                                 &physicsparent::desc(), &bumper::desc(),      &blockparent::desc(),
                                 &block_rock::desc(),    &block_ice::desc(),   &creator_jugar_editar::desc(),
                                 &card_bg::desc(),       &bg_selection::desc(), &panel_expand::desc(),
                                 &panel_left::desc(),    &expand::desc()};
  for (const pk::KindDesc* k : plain)
    if (meets(*k)) return false;
  std::vector<KindId> late = {k_inhibidor_vk, k_coin, k_pinchos, k_powerupparent};
  std::vector<KindId> beside = {k_rumbo_chase, k_korrapod, k_wispel};
  if (building) {
    late.insert(late.end(), {k_block, k_coin2, k_up_ataque, k_up_lenar});
    beside.push_back(k_wispelO);
    if (meets(up_CUADRO::desc())) return false;
  }
  for (KindId id : late)
    if (const pk::KindDesc* k = late_kind(id))
      if (meets(*k)) return false;
  // These kinds are probed 8 px to each side in place of the spot itself: with the pointer at 100,
  // at 92 and at 108.
  for (KindId id : beside)
    if (const pk::KindDesc* k = late_kind(id))
      if (meets(*k, -8) || meets(*k, 8)) return false;
  return true;
}

std::vector<pk::Instance*> cursor_base::touching(std::initializer_list<const pk::KindDesc*> built,
                                                 std::initializer_list<KindId> named) const {
  std::vector<const pk::KindDesc*> fams(built);
  for (KindId k : named)
    if (const pk::KindDesc* d = late_kind(k)) fams.push_back(d);
  std::vector<pk::Instance*> touched;
  for (const pk::KindDesc* f : fams)
    for (pk::Instance* i : world->place_all(*this, x, y, *f)) touched.push_back(i);
  // An instance that belongs to two of the families is found twice; unique removes only
  // neighbours, so the list is sorted first. Sorting by id also gives an order that does not
  // depend on memory addresses.
  std::sort(touched.begin(), touched.end(), [](auto* a, auto* b) { return a->id < b->id; });
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  return touched;
}

History* cursor_base::history() const {
  editormanager* m = editor_manager(*world);
  return m ? &m->history : nullptr;
}

void follow_drag(restart_edition& r) {
  // While the editor drags something, every record follows its instance's
  // cell, so the dragged one lands where it is dropped. The cursor is found
  // by its id, not looked for once a record.
  static int cursor_id = 0;
  // When the remembered cursor has gone, as after a change of scene, this gives null and the
  // search below runs again.
  auto* c = r.world->find_as<cursor>(cursor_id);
  if (!c) {
    c = editor_cursor(*r.world);
    cursor_id = c ? c->id : 0;
  }
  if (!c || c->move == 0 || c->object_move == 0 || r.obj.empty() || r.id_obj == 0) return;
  if (!level_of(*r.world).editing()) return;
  if (pk::Instance* i = r.world->find(r.id_obj)) {
    r.x = r.x_pos = snap(i->x, 16);
    r.y = r.y_pos = snap(i->y, 16);
  }
}

pk::Instance* left_in_place(pk::World& w, const pk::KindDesc& made, int first_new) {
  // With a charge due, an instance that is gone may simply have been refused, so nothing is taken
  // as what it left.
  if (charge_applies(made)) return nullptr;
  for (pk::Instance* o : w.created_since(first_new))
    if (o->alive() && o->is<physicsparent>()) return o;
  return nullptr;
}

// Paints one instance on the pointer's cell and makes its record. The result is the instance only
// when it outlived its creation; a kind that turned into another is recorded all the same but
// answers null.
pk::Instance* cursor_base::place_here(bool building) {
  // `item_add` is the name a palette card holds.
  const pk::KindDesc* k = pk::KindRegistry::get().by_name(item_add);
  if (!k || !k->make) return nullptr;
  // A rumbo_chase goes on half cells: a pointer at 45 gives 40 for it and 32 for the other kinds.
  double g = item_add == "rumbo_chase" ? 8 : 16;
  double sx = snap(x, g), sy = snap(y, g);
  // One of a kind a cell: a kind whose shape lies off its cell (a ghost is
  // drawn about its middle) leaves the pointer's spot free, and painting
  // would stack a second one on the first.
  for (pk::Instance* o : world->all(*k))
    if (o->x == sx && o->y == sy) return nullptr;
  // Read before create, so that created_since finds what this creation made and nothing older.
  const int first_new = world->next_id();
  pk::Instance* i = world->create(*k, x, y);
  bool lasted = i && i->alive();
  if (lasted) {
    i->x = i->xstart = sx;
    i->y = i->ystart = sy;
  }
  // A kind that turns into another the moment it is made (the beetle leaves
  // a shell) is placed all the same: what it left stands on the cell, as the
  // record will make it again, and is what the record follows.
  pk::Instance* left = lasted ? nullptr : left_in_place(*world, *k, first_new);
  if (left) {
    // Keeps its distance from the point of creation: with the pointer at 37 and the new instance
    // at 45, the cell is 32 and it ends at 40.
    left->x = left->xstart = sx + (left->x - x);
    left->y = left->ystart = sy + (left->y - y);
  }
  replay(*world, snd_ed::place);
  if (!keeps_record(item_add, building)) {
    if (lasted && item_add == "ground")
      if (History* h = history()) h->ground_added(sx, sy);
    return lasted ? i : nullptr;
  }
  // The editor paints while the button is held: a kind that could not pay
  // for itself leaves no record, or every frame would add one to the cell.
  if (!lasted && !left && !building) return nullptr;
  auto* r = world->create<restart_edition>(sx, sy);
  r->obj = std::string(pk::KindRegistry::get().stored_id(*k));
  r->x_pos = sx;
  r->y_pos = sy;
  if (pk::Instance* kept = lasted ? i : left) {
    // The link goes both ways: follow_drag finds the instance through id_obj, while dragging,
    // dropping and erasing find the record through obj_generador.
    r->id_obj = kept->id;
    if (auto* rs = dynamic_cast<restorable*>(kept)) rs->obj_generador = r->id;
  }
  if (History* h = history()) h->record_added(*r);
  return lasted ? i : nullptr;
}

void cursor_base::start_drag(pk::Instance& i) {
  move = 1;
  object_move = i.id;
  obj_depth = i.depth;
  drag_x0_ = i.x;
  drag_y0_ = i.y;
  drag_had_record_ = false;
  // The record is copied now because follow_drag rewrites its position while the drag lasts; by
  // the time of the drop its old cell would be lost.
  if (auto* rs = dynamic_cast<restorable*>(&i))
    if (auto* r = world->find_as<restart_edition>(rs->obj_generador)) {
      drag_was_ = RecordData::of(*r);
      drag_had_record_ = true;
    }
  world->audio.play(snd_ed::drag);
}

void cursor_base::end_drag() {
  object_move = 0;
  move = 0;
  for (grid_selected* g : world->all<grid_selected>()) g->destroy();
}

void cursor_base::drag_step() {
  if (!world->input.button() || move == 0 || object_move == 0) return;
  if (pk::Instance* i = world->find(object_move)) {
    i->x = x;
    i->y = i->is<pelko_editor>() ? y - 25 : y.get();
    i->depth = kDragDepth;
  }
  if (!world->any(grid_selected::desc())) world->create<grid_selected>(x, y);
  frame = 1;
}

void cursor_base::drop() {
  // A release goes on even when the dragged instance has gone, since end_drag still has to clear
  // the drag's state and the grid_selected.
  if (!world->input.button_released() || object_move == 0) return;
  frame = 0;
  pk::Instance* i = world->find(object_move);
  History* h = history();
  if (i) {
    i->x = i->xstart = snap(i->x, 16);
    i->y = i->ystart = snap(i->y, 16);
    i->image_speed = 0;
    i->image_index = 0;
    i->depth = obj_depth;
    obj_depth = 0;
    world->audio.play(snd_ed::drop);
    auto* rs = dynamic_cast<restorable*>(i);
    auto* rec = rs ? world->find_as<restart_edition>(rs->obj_generador) : nullptr;
    bool dropped_in = false;
    static const KindId contents[] = {k_mushrooM1, k_fireflower, k_cap,    k_1up,    k_star,
                                      k_spring,    k_korrapod,   k_wispel, k_muncher, k_rumbo_chase};
    bool item = std::any_of(std::begin(contents), std::end(contents),
                            [&](KindId k) { return is_kind(*i, k); });
    if (item) {
      double code = picture_to_code(i->sprite_index ? i->sprite_index.get()->name : "");
      // The search is around the pointer and not around the item, which has just been snapped to
      // its cell.
      for (pk::Instance* b : world->all_in_rect(bbox_left(), bbox_top() + 4, bbox_right(),
                                                bbox_bottom() - 1, blockparent::desc(), false, this)) {
        if (!is_named(*b, "block")) continue;
        auto* blk = static_cast<blockparent*>(b);
        auto* brec = world->find_as<restart_edition>(blk->obj_generador);
        // The contents are stored in the block's record, so a block without one is passed over and
        // the next is tried.
        if (!brec) continue;
        // Groups the block's change and the item's removal in the history, as they are two halves
        // of one action.
        if (h) h->begin();
        RecordData bwas = RecordData::of(*brec);
        blk->sprout = code;
        brec->sprout_obj = code;
        if (h) h->record_changed(*brec, bwas);
        if (rec) {
          // The copy from the start of the drag is preferred, since the record itself has followed
          // the item to this cell.
          if (h) h->record_removed(*rec, drag_had_record_ ? drag_was_ : RecordData::of(*rec));
          rec->destroy();
        }
        i->destroy();
        if (h) h->end();
        dropped_in = true;
        break;
      }
    }
    if (!dropped_in) {
      if (rec) {
        rec->x_pos = rec->x = i->x;
        rec->y_pos = rec->y = i->y;
        // Compared with the copy from the drag's start, so an instance put back on its own cell
        // adds nothing to the history.
        if (h && drag_had_record_ && (drag_was_.x_pos != rec->x_pos || drag_was_.y_pos != rec->y_pos))
          h->record_changed(*rec, drag_was_);
      } else if (i->is<pelko_editor>() && h && (drag_x0_ != i->x || drag_y0_ != i->y)) {
        // There is no record to compare here, so the move is reported by its two positions.
        h->marker_moved(drag_x0_, drag_y0_, i->x, i->y);
      }
    }
  }
  end_drag();
}

void cursor_base::erase_touched(pk::Instance& i) {
  replay(*world, snd_ed::erase);
  auto* rs = dynamic_cast<restorable*>(&i);
  if (auto* r = rs ? world->find_as<restart_edition>(rs->obj_generador) : nullptr) {
    if (History* h = history()) h->record_removed(*r, RecordData::of(*r));
    r->destroy();
  }
  i.destroy();
}

void cursor_base::erase_button_press(bool wait_for_toggle) {
  erase* e = erase_button(*world);
  if (!e || !world->input.button_pressed() || !strip_meets(erase::desc())) return;
  bool dragging = move != 0 || object_move != 0;
  // Only turning on can wait for the play button's animation; turning off needs just that nothing
  // is dragged.
  if (e->active == 0 && !dragging && !(wait_for_toggle && switching(*world))) {
    world->audio.play(snd_ed::select);
    // The held card is let go here, just as press_card turns the eraser off, so the two tools are
    // not held together.
    cards_off(*world);
    item_add.clear();
    close_chooser(*world);
    show_eraser();
    e->turn_on();
  } else if (e->active == 1 && !dragging) {
    world->audio.play(snd_ed::deselect);
    e->turn_off();
    show_pointer();
    frame = 0;
  }
}

void cursor_base::press_card(card_item& c) {
  if (c.active == 0) {
    world->audio.play(snd_ed::card);
    erase_off(*world);
    frame = 0;
    // Runs before the mark below is set, since it would clear that one too.
    cards_off(*world);
    c.active = 1;
    item_add = c.obj;
    close_chooser(*world);
  } else {
    world->audio.stop(snd_ed::card);
    world->audio.play(snd_ed::deselect);
    cards_off(*world);
    item_add.clear();
  }
}

// --- the editor cursor ---

void cursor::on_create() {
  cursor_base::on_create();
  if (world->scene_name == "rm_editor") {
    pk::Instance* m = world->first<cursor_mask>();
    if (!m) m = world->create<cursor_mask>(x, y);
    mask_ = m ? m->id : 0;
  }
  builder_.set_family(&cursor1::desc());
  marker_.set_family(&pelko_editor::desc());
}

void cursor::on_step() {
  follow_pointer();
  if (pk::Instance* m = world->find(mask_)) {
    m->x = x;
    m->y = y;
  }
  const bool edit = level_of(*world).editing();
  slide_panels();
  // While playing, the building cursor shows the pointer.
  visible = !on_phone(*world) && (edit || !builder_.first(*world));
  const erase* e = erase_button(*world);
  if (!e || e->active == 0) show_pointer();
  if (!edit) return;
  const pk::Input& in = world->input;
  History* h = history();
  // The stroke opens on the press, before painting, and closes at the end of a step that finds the
  // button up, after drop() has run. What is painted, erased or dragged in one hold therefore
  // belongs together.
  if (in.button_pressed() && h && !stroke_) {
    h->begin();
    stroke_ = true;
  }
  // Nothing is painted through an open menu, dialog or list, nor under the
  // menu button as it is pressed.
  if (in.button() && !item_add.empty() && move == 0 && object_move == 0 && overlay_open(*world) == 0 &&
      !meets(menu_editor::desc()) && free_spot(false))
    place_here(false);
  // Runs before touch(), so a drag begun in this step moves its instance from the next step on.
  drag_step();
  drop();
  if (e && e->active == 1) frame = in.button() ? 1 : 0;
  erase_button_press(true);
  touch();
  if (!in.button() && stroke_) {
    if (h) h->end();
    stroke_ = false;
  }
}

void cursor::touch() {
  pk::World& w = *world;
  const pk::Input& in = w.input;
  if (overlay_open(w) != 0) return;
  if (in.button_pressed())
    if (auto* c = static_cast<card_item*>(w.place(*this, x, y, card_item::desc()))) press_card(*c);
  // Read after the card press, which may just have turned the eraser off.
  const erase* e = erase_button(w);
  const bool tool = e && e->active == 1;
  const pk::KindDesc* inhibit = late_kind(k_inhibidor_vk);
  auto strip_blocked = [&] {
    return (inhibit && strip_meets(*inhibit)) || strip_meets(robot::desc()) ||
           strip_meets(menu_editor::desc()) || strip_meets(card_bg::desc());
  };
  // Comes before the other placed things: once start_drag has set move, touch_placed picks up
  // nothing else in this step.
  if (auto* m = static_cast<pelko_editor*>(marker_.first(w)))
    if (w.overlap(*this, x, y, *m) && !meets(panel_expand::desc()) && !strip_blocked() &&
        in.button() && move == 0 && object_move == 0 && item_add.empty() && !tool) {
      start_drag(*m);
      m->image_speed = 0.15;
    }
  if (strip_blocked() || strip_meets(card_item::desc()) || meets(creator_jugar_editar::desc()))
    return;
  // The list is complete before the loop starts, and handling one instance may destroy another
  // further on, so each is checked for being alive.
  for (pk::Instance* i : touching({&blockparent::desc(), &physicsparent::desc(), &bumper::desc(),
                                   &block_rock::desc()},
                                  {k_enemyparent, k_deactenemyparent, k_coin, k_pinchos, k_spring}))
    if (i->alive()) touch_placed(*i);
}

void cursor::touch_placed(pk::Instance& i) {
  const pk::Input& in = world->input;
  erase* e = erase_button(*world);
  const bool tool = e && e->active == 1;
  if (!in.button()) return;
  // An active eraser whose can_clean is not 1 falls through to the drag rules below, where only
  // pinchos get past.
  if (tool && e->can_clean == 1) {
    erase_touched(i);
    return;
  }
  if (move != 0 || object_move != 0 || !item_add.empty()) return;
  const bool spikes = is_kind(i, k_pinchos);
  if ((tool && !spikes) || strip_meets(erase::desc())) return;
  if (i.is<enemyparent>()) {
    const auto& en = static_cast<const enemyparent&>(i);
    // These enemies can still be erased by the branch above, but they cannot be dragged.
    if (is_kind(i, k_heliox) || en.apilar != en.apilado) return;
  }
  // Picking up pinchos with the eraser on ends the erasing, so the drag does not run with the tool
  // active.
  if (spikes && tool) erase_off(*world);
  start_drag(i);
  if (i.is<block_rock>() || spikes) frame = 0;
}

}  // namespace pelko
