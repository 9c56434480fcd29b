// The title's main menu: information, create and my levels, and the about
// panel that the information button opens.
#pragma once
#include "engine/instance.h"

namespace pelko {

// The three buttons share one picture (frames 0, 1, 2) and stand at fixed
// points of the view.
class menu_button : public pk::Instance {
  PK_KIND(menu_button, pk::Instance)

 public:
  void on_draw() override { draw_self(); }

 protected:
  void place(int frame, double vx, double vy);
  // Clicked while no about panel is open.
  bool clicked() const;
};

class informacion : public menu_button {
  PK_KIND(informacion, menu_button)

 public:
  enum : int { open_about = 0 };
  void on_create() override;
  void on_step() override;
  void on_user(int n) override;
};

class modo_creacion : public menu_button {
  PK_KIND(modo_creacion, menu_button)

 public:
  void on_create() override;
  void on_step() override;
};

class mis_niveles : public menu_button {
  PK_KIND(mis_niveles, menu_button)

 public:
  void on_create() override;
  void on_step() override;
};

// The game's name, version, controls and credits.
class about_panel : public pk::Instance {
  PK_KIND(about_panel, pk::Instance)

 public:
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;

 private:
  int close_ = 0;
};

class button_close_about : public pk::Instance {
  PK_KIND(button_close_about, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
};

// Leaving for the editor or the browser plays the accept sound and stops the
// title music first.
void leave_title(pk::World& w, const char* scene);

}  // namespace pelko
