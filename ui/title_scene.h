// The rest of the title and the navigation buttons other scenes use: the
// arrow sign with the logo and the walking player, the lives plate, the
// browser's back button and the edit menu's home and exit buttons.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class arrow_big : public pk::Instance {
  PK_KIND(arrow_big, pk::Instance)

 public:
  std::string jugador;  // the small walking player picture
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, jugador); }

 private:
  double walk_ = 0;  // frame of the walking player
};

class button_start : public pk::Instance {
  PK_KIND(button_start, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

class button_back : public pk::Instance {
  PK_KIND(button_back, pk::Instance)

 public:
  // Hidden (`visible` false) while a level panel is open.
  void on_create() override;
  void on_step() override;
  void fields(pk::Fields& f) const override { f.add("visible", visible ? 1 : 0); }
};

class button_home : public pk::Instance {
  PK_KIND(button_home, pk::Instance)

 public:
  double selected = 0;  // the pointer is on it
  double press = 0;     // it answers presses
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, selected, press); }
};

class exit_button : public pk::Instance {
  PK_KIND(exit_button, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
};

// The title's own start: its music, the ground it stands on, and the sample
// level for a folder that holds no level at all.
void title_scene_start(pk::World& w);

// Stops the play/edit button's editor music, when there is one.
void stop_editor_music(pk::World& w);

}  // namespace pelko
