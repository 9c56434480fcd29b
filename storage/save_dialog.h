// The editor's save and load chooser and the save dialog: a name field, a
// save button that writes NAME.sav into the level folder, and cancel.
#pragma once
#include <string>
#include <vector>

#include "engine/instance.h"

namespace pelko {

// The edit menu's button that opens the chooser.
class button_save_load_menu : public pk::Instance {
  PK_KIND(button_save_load_menu, pk::Instance)

 public:
  double selected = 0;  // the pointer is on it
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, selected); }
};

class panel_save_load : public pk::Instance {
  PK_KIND(panel_save_load, pk::Instance)

 public:
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;

 private:
  int save_ = 0, load_ = 0;
};

class button_save_load : public pk::Instance {
  PK_KIND(button_save_load, pk::Instance)

 public:
  enum Picture { save = 0, load = 1 };
  void on_create() override;
  void on_step() override;
  void fields(pk::Fields& f) const override { f.add("picture", image_index < 0.5 ? "save" : "load"); }
};

class window_alert : public pk::Instance {
  PK_KIND(window_alert, pk::Instance)

 public:
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;

 private:
  int input_ = 0, accept_ = 0, cancel_ = 0;
};

// The name field. (`input`, as the game calls it; the keyboard is the world's.)
class input : public pk::Instance {
  PK_KIND(input, pk::Instance)

 public:
  std::string texto;  // the typed name
  double TX = 226;    // the field's text width; names stop growing at TX - 48
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, texto, TX); }

 private:
  int backspace_held_ = 0;
};

class button_notification_aceptar : public pk::Instance {
  PK_KIND(button_notification_aceptar, pk::Instance)

 public:
  enum : int { write_save = 0 };
  std::string nombre;  // the name being saved, fixed when accept was pressed
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, nombre); }
  // The 120-frame wait before the write (the busy picture shows).
  void begin_wait();
  std::string path() const;
};

class button_notification_cancelar : public pk::Instance {
  PK_KIND(button_notification_cancelar, pk::Instance)

 public:
  enum Picture { cancel = 0, load_cancel = 1 };
  int owner = 0;  // the dialog or the load list it closes
  void on_create() override;
  void on_step() override;
  void fields(pk::Fields& f) const override {
    f.add("picture", image_index < 0.5 ? "cancel" : "load_cancel");
  }
};

}  // namespace pelko
