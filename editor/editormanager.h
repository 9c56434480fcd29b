// The editor manager: keeps the layout still while editing, moves the start
// marker with the direction keys (which scrolls the level), holds the undo
// history, and runs the two switching routines of the play/edit button.
#pragma once
#include "editor/history.h"
#include "editor/pelko_editor.h"
#include "editor/watch.h"
#include "engine/instance.h"

namespace pelko {

class editormanager : public pk::Instance {
  PK_KIND(editormanager, pk::Instance)

 public:
  enum : int { freeze = 0, start_play = 2, reset_layout = 3 };  // user handlers
  enum : int { close_overlay = 0 };                              // timer slots

  double expand_open = 0;  // 0 none, 1 background chooser, 2 a menu or the expanded palette
  History history;

  static constexpr double marker_speed = 7;

  void on_create() override;
  void on_scene_start() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void on_draw() override {}
  void fields(pk::Fields& f) const override;

  // Ctrl+Z / Ctrl+Y / Ctrl+Shift+Z and the two buttons: one step back or
  // forward, while editing with nothing else going on.
  bool can_undo_now() const;
  bool undo();
  bool redo();

 private:
  void freeze_layout();
  // What the freeze routine stills, by family.
  enum Still { s_physics, s_enemy, s_block, s_coin, s_bumper, s_goal, s_spikes, s_count };
  Watch still_[s_count];
  WatchOf<pelko_editor> marker_;
  void move_marker();
  void shortcut_keys();
  void do_start_play();
  void do_reset_layout();
};

}  // namespace pelko
