// The persistent controller: globals, settings, window, input translation,
// scene transitions and the debug text. Lives for the whole run.
#pragma once
#include <array>
#include <initializer_list>
#include <string>

#include "engine/image.h"
#include "game/families.h"
#include "game/scene_scripts.h"

namespace pelko {

class persistent : public controllerparent {
  PK_KIND(persistent, controllerparent)

 public:
  double mode = 0;  // 1 while a scene change is being shown
  double s = 2;     // window scale factor
  double vk_movimientos = 0, vk_saltos = 0;
  bool has_back = false;
  pk::Image back;  // the captured frame
  std::string message;
  double port_x = 0, port_y = 0;
  double gamepad = 0;
  std::array<double, 4> leftstick{};
  double fullscreen = 0, filter = 1, vsync = 0;
  std::array<int, 9> mobile_keys{};

  void on_create() override;
  void on_game_start() override;
  void on_game_end() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void on_step() override;
  void on_draw() override;
  void on_draw_overlay() override;
  void on_scene_start() override;
  void on_scene_end() override;
  void fields(pk::Fields& f) const override;

  // The file of the settings record in the working folder.
  std::string settings_path() const;
  // Shows a debug message for `frames` frames (0: until Alt is released).
  void show_message(const std::string& text, int frames);

 private:
  void translate_gamepad();
  void pad_key(int code, bool down);
  void add_direction_keys();
  void add_action_keys();
  void remove_direction_keys();
  void remove_action_keys();
  void draw_onscreen_keys();
  bool editing_layout() const;  // the editor is in editing mode
  // Keys the gamepad translation holds down, so it releases only its own.
  std::array<bool, 256> pad_holds_{};
  // The platform reports a pad that was plugged in before the start with its
  // first events, after the controller was made: the first frame looks again.
  bool pad_looked_ = false;
};

// The controller of the run, or null before it exists.
persistent* controller(pk::World& w);


}  // namespace pelko
