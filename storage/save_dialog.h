// The editor's save and load chooser and the save dialog: a name field, a
// save button that writes NAME.sav into the level folder, and cancel.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/instance.h"

namespace pk {
class BackgroundWrite;
}

namespace pelko {

// When the save dialog learns that a named save is on the disk. The text is
// made on the game thread and written and flushed by the helper thread; then
// either the first frame that finds the write done tells the player
// (`when_done`, a player at a window), or the frame after the hand-over waits
// for it (`next_frame`): the notice then comes at the same frame whatever the
// disk's speed, so runs with the same input stay the same frame by frame
// (headless, scripted and recorded runs, and the tests).
enum class SaveNotice { next_frame, when_done };
void set_save_notice(SaveNotice n);
SaveNotice save_notice();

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
  void on_game_end() override;
  void fields(pk::Fields& f) const override;
  // The 120-frame wait before the write (the busy picture shows).
  void begin_wait();
  std::string path() const;
  // The write on its way to the disk (null when none is).
  const std::shared_ptr<const pk::BackgroundWrite>& writing() const { return job_; }

 private:
  std::shared_ptr<const pk::BackgroundWrite> job_;
  uint64_t job_frame_ = 0;  // the frame the text was handed over
  void finish_save();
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
