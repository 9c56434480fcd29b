// What the editor's kinds share: the sounds they play, their place on the
// screen, and quick ways to the level manager, the editor manager and the
// cursor of the running scene.
#pragma once
#include <string>

#include "engine/instance.h"
#include "engine/world.h"
#include "game/context.h"

namespace pelko {

class levelmanager;
class editormanager;
class cursor;
class creator_jugar_editar;
class erase;

namespace snd_ed {
inline constexpr const char* place = "snd_editor_place";
inline constexpr const char* drag = "snd_editor_drag";
inline constexpr const char* drop = "snd_editor_drop";
inline constexpr const char* select = "snd_select";
inline constexpr const char* deselect = "snd_deselect";
inline constexpr const char* card = "snd_editor_card";
inline constexpr const char* erase = "snd_editor_erase";
inline constexpr const char* palette_open = "snd_editor_palette_open";
inline constexpr const char* palette_close = "snd_editor_palette_close";
inline constexpr const char* wrong = "snd_editor_wrong";
inline constexpr const char* menu_open = "snd_menu_open";
inline constexpr const char* menu_close = "snd_editor_menu_close";
inline constexpr const char* panel_open = "snd_editor_panel_open";
inline constexpr const char* panel_close = "snd_editor_panel_close";
inline constexpr const char* inventory = "snd_inventory";
inline constexpr const char* play_start = "snd_editor_play_start";
inline constexpr const char* undo = "snd_editor_undo";
inline constexpr const char* redo = "snd_editor_redo";
}  // namespace snd_ed

// Panels that open over the level draw in front of its head-up display.
inline constexpr double kOverlayDepth = -95;

// A control that keeps itself at a fixed offset from the view's top-left
// corner: placed before the frame's logic and again just before drawing, so
// it never trails the camera by a frame.
class view_control : public pk::Instance {
  PK_KIND(view_control, pk::Instance)

 public:
  double ox = 0, oy = 0;  // offset from the view's corner
  void on_begin_step() override { anchor(); }
  // The control's picture (still), depth and offset, as its creation sets them.
  void dress(const char* sprite, double depth_, double ox_, double oy_);
  void on_draw() override;
  // Moves to the offset now (a control may change its offset in its step).
  void anchor();
  // The offset this frame; a control that slides overrides it.
  virtual double offset_x() const { return ox; }
  virtual double offset_y() const { return oy; }
  // Is the pointer over this control, and did its button go down this frame
  // with the pointer over it?
  bool under_pointer() const;
  bool pressed_by_pointer() const;
};

// Is the pointer (mouse or touch point) over the instance's box?
bool pointer_over(const pk::World& w, const pk::Instance& i);

levelmanager* level_manager(const pk::World& w);
editormanager* editor_manager(const pk::World& w);
// The editor manager's `expand_open`; 0 without a manager.
double overlay_open(const pk::World& w);
cursor* editor_cursor(const pk::World& w);
creator_jugar_editar* play_button(const pk::World& w);
// The play/edit button's switching animation runs.
bool switching(const pk::World& w);
erase* erase_button(const pk::World& w);
// The start-up controller's phone flag.
bool on_phone(const pk::World& w);
// The phone's touch controls are on.
bool touch_controls(const pk::World& w);
// Runs a user handler of the start-up controller (the on-screen keys).
void keys_handler(pk::World& w, int n);

// Stops a sound and plays it again from its start.
void replay(pk::World& w, const char* sound, int priority = 0);

// A plain collision shape made once at run time (w x h, origin ox, oy); a
// clear one has no box at all and meets nothing.
const pk::Sprite* shape(pk::World& w, const char* name, int sw, int sh, int ox, int oy,
                        bool clear = false);

// Down to the grid: floor(v / g) * g.
double snap(double v, double g);

}  // namespace pelko
