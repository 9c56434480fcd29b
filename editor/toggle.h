// The play/edit button: switches the editor scene between editing and a
// test play of the layout, and back.
#pragma once
#include <string>

#include "editor/common.h"

namespace pelko {

class creator_jugar_editar : public view_control {
  PK_KIND(creator_jugar_editar, view_control)

 public:
  enum : int { request_play = 0, request_edit = 1, check_press = 2 };  // user handlers
  enum : int { normal_activation = 0, reset = 1, start = 2, tiles_ready = 3,
               hide_panels = 4, show_play = 5 };  // timer slots
  static constexpr double switch_speed = 0.31;
  static constexpr double marker_drop = 136;  // below the view's top, back from play

  double moment = 0;  // 0: the next switch goes to playing; 1: back to editing
  std::string music_editor;

  void on_create() override;
  void on_step() override;
  void on_user(int n) override;
  void on_timer(int slot) override;
  void on_animation_end() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, moment, music_editor); }

 private:
  void start_switch();
  void to_playing();
  void to_editing();
  void marker_back();
};

}  // namespace pelko
