// The editor cursor: follows the pointer and edits the level with it:
// places the selected card's kind (painting while the button is held),
// drags placed things to another cell, drops items into question blocks,
// erases with the erase tool, and slides two panels out of the way.
#pragma once
#include <string>

#include "editor/common.h"
#include <initializer_list>
#include <vector>

#include "editor/history.h"
#include "editor/kinds.h"
#include "editor/watch.h"

namespace pelko {

class restart_edition;

// What the editor cursor and the building cursor share.
class cursor_base : public pk::Instance {
  PK_KIND(cursor_base, pk::Instance)

 public:
  enum : int { take_pick = 0 };  // timer slot: the expanded palette's pick arrives

  std::string item_add;       // kind on the selected card; "" none
  std::string item_add_temp;  // the expanded palette's pick, on its way
  double move = 0;
  int object_move = 0;
  double obj_depth = 0;
  double anim_right = 0, cont_panel_right = 0;
  double anim_left = 0, cont_panel_left = 0;
  double frame = 0;  // 0 the plain pointer, 1 pressed
  double eraser = 0;  // 1 while it shows the eraser

  void on_create() override;
  void on_timer(int slot) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;

  void show_pointer() { eraser = 0; }
  // The cursor's collision shape: a point with a little height, so that the
  // strip tests have a row.
  const pk::Sprite* point_shape() const;
  void show_eraser() { eraser = 1; }
  // The panels slide out (state 1 where idle) or back in (2 where held out).
  void panels_out();
  void panels_in();
  // Ends a drag at once, where the dragged thing stands.
  void end_drag();

 protected:
  void follow_pointer();
  void slide_panels();
  // The strip of the cursor's box: top lowered by 4, bottom raised by 1.
  bool strip_meets(const pk::KindDesc& k) const;
  pk::Instance* strip_first(const pk::KindDesc& k) const;
  bool meets(const pk::KindDesc& k, double dx = 0) const;
  // Nothing at the pointer stops a placement here (the kinds each cursor
  // keeps clear of).
  bool free_spot(bool building) const;
  // Creates the selected kind at the pointer, snapped to its grid, with its
  // restore record where the kind keeps one.
  pk::Instance* place_here(bool building);
  void drag_step();
  void drop();
  void start_drag(pk::Instance& i);
  // Erases the touched instance with its restore record.
  void erase_touched(pk::Instance& i);
  History* history() const;
  // Every live instance of the families (built ones and ones looked up by
  // name) that the cursor overlaps where it stands, once each, oldest first.
  std::vector<pk::Instance*> touching(std::initializer_list<const pk::KindDesc*> built,
                                      std::initializer_list<KindId> named) const;
  void erase_button_press(bool wait_for_toggle);
  // Selects or deselects a card (the card handler of both cursors).
  void press_card(class card_item& c);

  RecordData drag_was_;  // the dragged thing's record before the drag
  double drag_x0_ = 0, drag_y0_ = 0;
  bool drag_had_record_ = false;
  bool stroke_ = false;  // a history group is open for this press
};

class cursor : public cursor_base {
  PK_KIND(cursor, cursor_base)

 public:
  void on_create() override;
  void on_step() override;

 private:
  void touch();
  void touch_placed(pk::Instance& i);
  int mask_ = 0;  // the re-tiling area
  Watch builder_, marker_;
};

// A record's step while the editor drags: it follows its instance's cell.
void follow_drag(restart_edition& r);
// What an instance of `made` left when it turned into another the moment it
// was made (the beetle leaves a shell): the first lasting physics entity
// from id `first_new` on. None for a kind that removed itself for want of
// its creation charge.
pk::Instance* left_in_place(pk::World& w, const pk::KindDesc& made, int first_new);

// The kind has a restore record when the editor cursor places it.
bool keeps_record(const std::string& kind, bool building);

}  // namespace pelko
