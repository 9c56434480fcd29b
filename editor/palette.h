// The palette: the row of twelve cards along the top of the view, the
// tables of what they hold in the editor and in saved-level play, and the
// expanded palette that swaps a new kind into the row.
#pragma once
#include <string>

#include "editor/common.h"

namespace pelko {

struct CardSpec {
  const char* obj;       // kind placed with the card
  int obj_draw;          // frame of the card-picture sheet
  const char* bg_color;  // "blue", "yellow", "green", "purple"
  double herramienta;    // tool chosen with the card in play; -1 leaves it
};

// The editor palette, the saved-level palette and the expanded palette's
// sixteen cards (the last shows a picture and places nothing).
extern const CardSpec kEditorPalette[12];
extern const CardSpec kPlayPalette[12];
extern const CardSpec kExpandPalette[16];

// Card picture sheets by appearance (1 the older look, 2 the newer).
const char* card_pictures(double apariencia);
int card_colour_frame(const std::string& bg_color);

class card_item : public view_control {
  PK_KIND(card_item, view_control)

 public:
  std::string obj;
  double value = 0;
  double obj_draw = 0;
  std::string bg_color = "blue";
  double active = 0;
  double herramienta = -1;  // tool chosen with this card in play (-1 none)

  void on_create() override;
  void on_timer(int slot) override;
  void on_draw() override;
  double offset_x() const override { return 38 + 26 * value; }
  void fields(pk::Fields& f) const override {
    PK_FIELDS(f, obj, value, obj_draw, bg_color, active, herramienta);
  }
  void take(const CardSpec& s);
};

// Puts the twelve cards of a palette into the scene.
void place_palette(pk::World& w, const CardSpec (&cards)[12]);
// Every card inactive.
void cards_off(pk::World& w);

// The expand button (at the top right) opens the expanded palette while
// playing.
class expand : public view_control {
  PK_KIND(expand, view_control)

 public:
  double active = 0;
  void on_create() override;
  void on_step() override;
  double offset_x() const override { return active == 1 ? 0 : 356; }
  void fields(pk::Fields& f) const override { PK_FIELDS(f, active); }
};

class panel_expand : public view_control {
  PK_KIND(panel_expand, view_control)

 public:
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  // Picks the card of the grid slot (0..15).
  void pick(int slot);
  // Closes the palette (and its buttons) as a pick or the close button does.
  void close(bool picked);
  static double card_x(int slot) { return 87 + 26 * (slot % 8); }
  static double card_y(int slot) { return slot < 8 ? 55 : 85; }

 private:
  int close_ = 0, left_ = 0, right_ = 0;
};

// The close button of the expanded palette.
class button_close : public view_control {
  PK_KIND(button_close, view_control)

 public:
  void on_create() override;
  void on_step() override;
};

// The page arrows of the expanded palette: it has one page, so they stay
// hidden and never act.
class arrow_page : public view_control {
  PK_KIND(arrow_page, view_control)

 public:
  void on_create() override;
};

}  // namespace pelko
