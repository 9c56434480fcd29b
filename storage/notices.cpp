/*
 * Shows the editor's short messages and the spinning busy picture. A toast takes its words, icon
 * and place from a table row chosen by its picture, follows the camera, and goes when its timer
 * ends or the level is played. The replace toast is also a button: a press on its plate starts the
 * waiting save of the accept button. Other code tests for a load_image to see whether work is
 * under way, so whoever shows one must destroy it when done.
 */
#include "storage/notices.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "game/context.h"
#include "game/globals.h"
#include "storage/controls.h"
#include "storage/save_dialog.h"

namespace pelko {

PK_DEFINE_KIND(toast)
PK_DEFINE_KIND(load_image)

namespace {
struct Look {
  const char* name;
  double vx;  // where it stands in the view (its bottom edge is the view's)
  int icon;   // frame of spr_toast_icons
  const char* line1;
  const char* line2;
};
// In the order of toast::Picture.
constexpr Look kLooks[] = {
    {"saved", 275, 0, "Level saved!", nullptr},
    {"loaded", 275, 0, "Level loaded!", nullptr},
    {"name_missing", 258, 2, "Type a name first.", nullptr},
    {"replace", 196, 3, "That name is taken.", "Press here to replace it."},
    {"no_elements", 196, 2, "Nothing to save yet:", "place something first."},
    {"not_saved", 196, 4, "Not saved: the file", "could not be written."},
    {"bad_name", 196, 4, "Not a name for a file:", "no / \\ or only dots."},
    {"not_found", 258, 5, "That level is gone.", nullptr},
    {"autosave_name", 196, 4, "Kept for the autosave:", "pick another name."},
};
// The enum value is the row number, so a new Picture needs a row at the same place in kLooks.
const Look& look_of(toast::Picture p) { return kLooks[int(p)]; }
constexpr double kViewY = 186;
}  // namespace

const char* toast::name_of(Picture p) { return look_of(p).name; }
double toast::view_x() const { return look_of(picture).vx; }

toast* toast::show(pk::World& w, Picture p, double life) {
  for (toast* t : w.all<toast>()) t->destroy();
  auto* t = w.create<toast>(0, 0);
  if (!t) return nullptr;
  t->picture = p;
  t->life = life;
  // on_create has already set the timer from the default life of 100, so it is set again here. The
  // replace question passes 140.
  t->alarm[0] = int(life);
  to_view(*t, t->view_x(), kViewY);
  return t;
}

void toast::on_create() {
  depth = -90;
  image_speed = 0;
  borrar = "";
  alarm[0] = int(life);
  sprite_index = world->assets.sprite("spr_toast_icons");
}

void toast::on_timer(int slot) {
  if (slot == 0) destroy();
}

void toast::on_step() {
  // Notices belong to editing: they go the moment the level is played.
  if (level_of(*world).level_manager() && !level_of(*world).editing()) {
    destroy();
    return;
  }
  // Placed again at each step, so the toast keeps its place in the view while the camera moves.
  to_view(*this, view_x(), kViewY);
  // The replace question answered: the save goes ahead, and the new level
  // replaces the old file in one step when it is written.
  if (picture == Picture::replace && pressed()) {
    const input* field = world->first<input>();
    auto* accept = world->first<button_notification_aceptar>();
    if (field && !field->texto.empty() && accept && !world->first<load_image>()) {
      // pressed() needs a visible toast, so hiding it lets the question be answered only once.
      visible = false;
      accept->begin_wait();
    }
  }
}

pk::Box toast::plate() const {
  const Look& l = look_of(picture);
  double h = l.line2 ? 26 : 18;
  // The bottom edge is fixed and a second line makes the plate grow upward. The right edge falls
  // at view x 380: a vx of 196 gives a plate 184 wide, 275 gives 105.
  return {x, y + 24 - h, x + 380 - l.vx, y + 24, true};
}

bool toast::pressed() const {
  pk::Box b = plate();
  double px = pointer_x(*world), py = pointer_y(*world);
  return visible && world->input.button_pressed() && px >= b.l && px < b.r && py >= b.t &&
         py < b.b;
}

void toast::on_draw() {
  pk::Draw& d = world->draw;
  const Look& l = look_of(picture);
  pk::Box b = plate();
  double w = b.r - b.l, h = b.b - b.t, top = b.t;
  draw_panel(d, world->assets.sprite("spr_panel"), PanelLook::toast, x, top, w, h);
  // Centres an icon 10 pixels high: 4 pixels down on a plate of 18, 8 on one of 26.
  d.sprite(sprite_index, l.icon, x + 5, top + (h - 10) / 2);
  d.font = global.font;
  d.halign = pk::HAlign::left;
  d.valign = pk::VAlign::top;
  d.color = pk::c_white;
  d.text(x + 20, top + 5, l.line1);
  if (l.line2) {
    d.color = 0xd8d8e0;
    d.text(x + 20, top + 14, l.line2);
    d.color = pk::c_white;
  }
}

void toast::fields(pk::Fields& f) const {
  f.add("picture", std::string(name_of(picture)));
  PK_FIELDS(f, borrar, life);
}

load_image* load_image::show(pk::World& w) {
  auto* l = w.create<load_image>(0, 0);
  if (l) to_view(*l, 338, 198);
  return l;
}

void load_image::on_create() {
  depth = -95;
  sprite_index = world->assets.sprite("spr_load_image");
  image_speed = 0;
}

void load_image::on_step() {
  to_view(*this, 338, 198);
  // 8 degrees a step makes a full turn in 45 steps.
  image_angle -= 8;  // clockwise
}

void load_image::on_draw() { draw_self(); }

}  // namespace pelko
