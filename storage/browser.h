// The saved-level browser `rm_guardabot`: the level files in pages of six,
// and the panel of the chosen level with play, delete and close.
#pragma once
#include <string>

#include "engine/image.h"
#include "storage/level_list.h"

namespace pelko {

class guardabot : public level_list {
  PK_KIND(guardabot, level_list)

 public:
  void on_create() override;
  void on_scene_end() override;
  void on_draw() override;

 protected:
  int per_page() const override { return 6; }
  double first_pos() const override { return 43; }
  pk::Instance* make_item(const std::string& name, double vx, double vy) override;
};

class gb_button : public pk::Instance {
  PK_KIND(gb_button, pk::Instance)

 public:
  enum : int { unblock = 0, open_autosave = 2 };
  std::string texto;  // the file name
  double press = 0;   // 1 while a panel is open (and 15 frames after)
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, texto, press); }
  // Opens the level panel for this item's file.
  void open();
};

class gb_level : public pk::Instance {
  PK_KIND(gb_level, pk::Instance)

 public:
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;

 private:
  int play_ = 0, delete_ = 0, close_ = 0;
  bool has_picture_ = false;
  pk::Image picture_;
  std::string theme_, objects_, ground_;
};

// The panel's buttons answer presses from 15 frames after they appear.
class gb_panel_button : public pk::Instance {
  PK_KIND(gb_panel_button, pk::Instance)

 public:
  double press = 0;
  void on_timer(int slot) override;
  void on_step() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, press); }

 protected:
  void look(const char* sprite, double vx, double vy);
  virtual void pressed() = 0;
};

class bt_gb_play : public gb_panel_button {
  PK_KIND(bt_gb_play, gb_panel_button)

 public:
  void on_create() override { look("spr_bt_gb_play", 200, 87); }

 protected:
  void pressed() override;
};

class bt_gb_delete : public gb_panel_button {
  PK_KIND(bt_gb_delete, gb_panel_button)

 public:
  void on_create() override { look("spr_bt_gb_delete", 306, 130); }

 protected:
  void pressed() override;
};

class bt_gb_close : public gb_panel_button {
  PK_KIND(bt_gb_close, gb_panel_button)

 public:
  void on_create() override { look("spr_button_close", 312, 34); }
  void on_step() override;

 protected:
  void pressed() override;
};

// The name of a theme as the panels show it ("" for none).
const char* theme_title(const std::string& background);

}  // namespace pelko
