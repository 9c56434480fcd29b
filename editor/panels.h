// The editor's screen furniture around the palette: the left panel with the
// background card and the undo and redo buttons, the menu button and its
// edit menu, the erase button, the robot, the grid, the cell highlight and
// the re-tiling area that follows the cursor; and the saved-level variants
// of the left panel and background card, and the box.
#pragma once
#include "editor/common.h"
#include "editor/cursor1.h"
#include "editor/watch.h"

namespace pelko {

// The erase tool off and disarmed; the cursors show their pointers again.
void erase_off(pk::World& w);

class panel_left : public view_control {
  PK_KIND(panel_left, view_control)

 public:
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;
  double offset_x() const override;

 private:
  int card_ = 0, undo_ = 0, redo_ = 0;
};

// The background card: shows the theme and opens the background chooser.
class card_bg : public view_control {
  PK_KIND(card_bg, view_control)

 public:
  double active = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  double offset_x() const override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, active); }
};

// Undo and redo for the pointer and touch.
class button_undo : public view_control {
  PK_KIND(button_undo, view_control)

 public:
  double redo = 0;  // 1: the redo button
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  double offset_x() const override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, redo); }

 private:
  int held_ = 0;
};

// Saved-level play: the background card, the left panel and the box.
class card_bg1 : public view_control {
  PK_KIND(card_bg1, view_control)

 public:
  double active = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, active); }
};

class panel_left208 : public view_control {
  PK_KIND(panel_left208, view_control)

 public:
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;
};

class up_CUADRO : public view_control {
  PK_KIND(up_CUADRO, view_control)

 public:
  void on_create() override;
};

class menu_editor : public view_control {
  PK_KIND(menu_editor, view_control)

 public:
  void on_create() override;
  void on_step() override;
  double offset_x() const override;
};

// The edit menu and its buttons. The saved-levels and exit buttons are the
// menus' own kinds; the save/load button, when the game has one, stands
// beside them.
class edit_menu : public view_control {
  PK_KIND(edit_menu, view_control)

 public:
  static constexpr double save_load_x = 111, save_load_y = 139;
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;

 private:
  std::vector<int> made_;
};

class button_close_menu : public view_control {
  PK_KIND(button_close_menu, view_control)

 public:
  void on_create() override;
  void on_step() override;
};

class erase : public view_control {
  PK_KIND(erase, view_control)

 public:
  enum : int { arm = 1 };  // timer slot
  double active = 0;       // the tool is on
  double can_clean = 0;    // the tool is armed
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, active, can_clean); }
  WatchOf<cursor1> builder_;
  // Turns the tool on: it arms itself 20 frames later.
  void turn_on();
  void turn_off();
};

// Switches creation charges on 60 frames into the scene, and keeps the
// chasers down to ten.
class robot : public view_control {
  PK_KIND(robot, view_control)

 public:
  static constexpr int most_chasers = 10;
  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_draw() override;

 private:
  Watch chasers_;
  WatchOf<cursor1> builder_;
};

class grid : public pk::Instance {
  PK_KIND(grid, pk::Instance)

 public:
  double light = 0;       // 1: the light grid of dark themes
  double fade = 0;        // 0 shown in full, 1 gone
  double fade_speed = 0;  // frames of the 8-picture animation per frame; 0 still
  double reverse = 0;     // 1 after it disappeared: the next run appears
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void disappear(double speed);
  void appear(double speed);
  void fields(pk::Fields& f) const override { PK_FIELDS(f, light, fade, fade_speed, reverse); }
};

class grid_selected : public pk::Instance {
  PK_KIND(grid_selected, pk::Instance)

 public:
  double value = 0;  // which of the five highlights
  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, value); }
};

// The area around the cursor in which ground tiles take fresh frames while
// editing.
class cursor_mask : public pk::Instance {
  PK_KIND(cursor_mask, pk::Instance)

 public:
  static constexpr int size = 48;
  void on_create() override;
  // After the frame's placing: the tiles under the area take fresh frames.
  void on_end_step() override;
  void on_draw() override {}
};

}  // namespace pelko
