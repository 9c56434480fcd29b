// The background chooser: ten theme buttons; a theme sets the level's
// background, its music, the editor music, the grid and the ground card.
#pragma once
#include <string>

#include "editor/common.h"

namespace pelko {

struct Theme {
  const char* bg;            // the background picture, as level files store it
  const char* music;         // level music
  const char* music_editor;  // editor music
  int bg_other;              // picture of the palette's ground card
  bool dark;                 // the light grid
};
// In the chooser's order (slot 0..9).
extern const Theme kThemes[10];
// The chooser slot of a background (0, the ground theme, when it names none).
int theme_index(const std::string& bg);
// The theme of a background; null when it names none.
const Theme* theme_of(const std::string& bg);

// Sets the theme of the level as the chooser and the editor's loader do:
// background, level music, editor music (restarted), grid, ground card.
// A background of no theme changes the background alone.
void apply_theme(pk::World& w, const std::string& bg);
// The grid's light picture for dark themes and at night.
void choose_grid(pk::World& w);
// Closes an open chooser (and clears the saved-level card's mark).
void close_chooser(pk::World& w);

class bg_selection : public view_control {
  PK_KIND(bg_selection, view_control)

 public:
  void on_create() override;
  void on_destroy() override;

 private:
  std::vector<int> buttons_;
};

class bg1 : public view_control {
  PK_KIND(bg1, view_control)

 public:
  std::string bg_s;
  double bg_other = 8;
  double value = 0;
  double active = 0;
  std::string s_music_editor;
  void on_step() override;
  void on_draw() override;
  double offset_x() const override { return value < 5 ? 35 : 84; }
  double offset_y() const override { return 57 + 24 * (value < 5 ? value : value - 5); }
  void fields(pk::Fields& f) const override {
    PK_FIELDS(f, bg_s, bg_other, value, active, s_music_editor);
  }
  void choose();
};

}  // namespace pelko
