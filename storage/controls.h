// What every on-screen control of the menus shares: it stands at a point of
// the view, it is pressed when the pointer's button goes down over it, and
// panels are drawn from nine pieces of one small picture.
#pragma once
#include <string>

#include "engine/instance.h"
#include "engine/world.h"

namespace pk {
class Draw;
class World;
struct Sprite;
}  // namespace pk

namespace pelko {

// Puts `i` at the view point (vx, vy).
void to_view(pk::Instance& i, double vx, double vy);
// The pointer in scene pixels.
double pointer_x(const pk::World& w);
double pointer_y(const pk::World& w);
// True while the pointer lies on the instance's box.
bool pointer_on(const pk::Instance& i);
// True in the frame the pointer's button goes down on the instance.
bool pressed_on(const pk::Instance& i);

// Frames of the panel picture "spr_panel".
enum class PanelLook { night = 0, parchment = 1, toast = 2, frame = 3 };
// A w x h panel with its corner at the scene point (x, y): 8-px corners,
// edges and centre stretched from the 24 x 24 picture.
void draw_panel(pk::Draw& d, const pk::Sprite* pic, PanelLook look, double x, double y, double w,
                double h);

// Makes a control of kind K at the view point (vx, vy).
template <class K>
K* make_at(pk::World& w, double vx, double vy) {
  K* k = w.template create<K>(0, 0);
  if (k) to_view(*k, vx, vy);
  return k;
}
// Destroys the instance `id` (awake or asleep) if it still exists.
void destroy_id(pk::World& w, int id);

// A level file's item in a list: its picture and the name from (27, 8).
void draw_level_item(pk::Instance& item, const std::string& name);

// Cuts a name to fit `width` pixels of the current font, ending in "...".
std::string fit_text(const pk::Draw& d, const std::string& s, int width);

}  // namespace pelko
