// The pause menu: a snapshot of the level behind it, everything else held
// still and the music paused; continue, give up or exit to the browser.
#pragma once
#include <string>

#include "engine/image.h"
#include "engine/instance.h"

namespace pelko {

class menu_pausa : public pk::Instance {
  PK_KIND(menu_pausa, pk::Instance)

 public:
  std::string music;  // the level music when it opened
  bool has_back = false;
  pk::Image back;     // the snapshot of the screen
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;

  void resume_play();  // continue
  void give_up();
  void exit_to_browser();

 private:
  int buttons_[3] = {};
};

class pausa_button : public pk::Instance {
  PK_KIND(pausa_button, pk::Instance)

 public:
  enum Choice { continue_play = 0, give_up = 1, exit = 2 };
  double selected = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, selected); }
};

}  // namespace pelko
