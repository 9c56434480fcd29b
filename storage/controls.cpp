/*
 * Places controls relative to the camera, tests the pointer against them and draws their panels
 * and labels. The pointer is read in view coordinates, so the camera's corner is added before it
 * is compared with a box in the scene.
 */
#include "storage/controls.h"

#include "engine/draw.h"
#include "engine/world.h"
#include "game/globals.h"

namespace pelko {

void to_view(pk::Instance& i, double vx, double vy) {
  i.x = i.world->camera.x + vx;
  i.y = i.world->camera.y + vy;
}

double pointer_x(const pk::World& w) { return w.camera.x + w.input.pointer_x(); }
double pointer_y(const pk::World& w) { return w.camera.y + w.input.pointer_y(); }

bool pointer_on(const pk::Instance& i) {
  pk::Box b = i.box();
  double px = pointer_x(*i.world), py = pointer_y(*i.world);
  // The right and bottom edges are outside, so two touching controls do not both claim the
  // pointer.
  return b.valid && px >= b.l && px < b.r && py >= b.t && py < b.b;
}

bool pressed_on(const pk::Instance& i) {
  return i.world->input.button_pressed() && pointer_on(i);
}

void draw_panel(pk::Draw& d, const pk::Sprite* pic, PanelLook look, double x, double y, double w,
                double h) {
  // Below 16 pixels the two corners would overlap and the middle would get a negative scale.
  if (!pic || w < 16 || h < 16) return;
  constexpr int c = 8, m = 8;  // corner size, middle size in the picture
  double f = double(int(look));
  // A panel 288 wide has a middle of 272 pixels, so its 8-pixel piece is stretched 34 times.
  double mw = (w - 2 * c) / m, mh = (h - 2 * c) / m;
  double xs[3] = {x, x + c, x + w - c}, ys[3] = {y, y + c, y + h - c};
  double sx[3] = {1, mw, 1}, sy[3] = {1, mh, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      d.sprite_part(pic, f, col * c, row * c, c, c, xs[col], ys[row], sx[col], sy[row]);
}

void destroy_id(pk::World& w, int id) {
  if (pk::Instance* i = w.find_any(id)) i->destroy();
}

void draw_level_item(pk::Instance& item, const std::string& name) {
  pk::Draw& d = item.world->draw;
  item.draw_self();
  d.font = global.font;
  d.halign = pk::HAlign::left;
  d.valign = pk::VAlign::top;
  d.color = pk::c_white;
  d.text(item.x + 27, item.y + 8, fit_text(d, name, 182));
}

std::string fit_text(const pk::Draw& d, const std::string& s, int width) {
  if (d.text_width(s) <= width) return s;
  std::string cut = s;
  while (!cut.empty() && d.text_width(cut + "...") > width) cut.pop_back();
  // Do not leave half of a UTF-8 character behind.
  while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
  // The character's lead byte goes too. An ASCII character at the end is kept.
  if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0xC0) cut.pop_back();
  return cut + "...";
}

}  // namespace pelko
