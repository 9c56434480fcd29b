// The editor's load list: the level files in pages of five, and the
// confirmation that clears the editor and loads the chosen level into it.
#pragma once
#include <optional>
#include <string>

#include "engine/image.h"
#include "storage/level_file.h"
#include "storage/level_list.h"

namespace pelko {

class panel_list : public level_list {
  PK_KIND(panel_list, level_list)

 public:
  void on_create() override;
  void on_destroy() override;
  void on_draw() override;

 protected:
  int per_page() const override { return 5; }
  double first_pos() const override { return 37; }
  pk::Instance* make_item(const std::string& name, double vx, double vy) override;

 private:
  int cancel_ = 0;
};

class list_item : public pk::Instance {
  PK_KIND(list_item, pk::Instance)

 public:
  std::string texto;  // the file name
  double ready = 0;   // 1 once it answers presses (20 frames after it appears)
  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, texto, ready); }
};

class alert_load : public pk::Instance {
  PK_KIND(alert_load, pk::Instance)

 public:
  enum : int { load = 0, apply_theme = 1 };
  std::string myfile;  // the chosen file name
  double bg_other = 8;  // the ground card's frame of the loaded theme
  std::string s_music_editor = "editor_overworld";
  void on_create() override;
  void on_destroy() override;
  void on_user(int n) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, myfile, bg_other, s_music_editor); }

  // Sets the chosen file and draws its picture.
  void choose(const std::string& name);
  // The yes button's two steps: clear the editor (30 frames after yes), then
  // load (40 frames after yes).
  void clear_editor();
  void finish_load();
  // The document read when clearing began; none when the file was gone.
  std::optional<LevelDoc> doc;

 private:
  int yes_ = 0, no_ = 0;
  bool has_picture_ = false;
  pk::Image picture_;
};

class noti_load_button : public pk::Instance {
  PK_KIND(noti_load_button, pk::Instance)

 public:
  enum Picture { yes = 0, no = 1 };
  enum : int { clear = 1, load = 0 };  // timer slots of the yes button
  double canpress = 0;
  int owner = 0;
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void fields(pk::Fields& f) const override {
    PK_FIELDS(f, canpress);
    f.add("picture", image_index < 0.5 ? "yes" : "no");
  }
};

}  // namespace pelko
