/*
 * Gives the editor's controls their place on the screen, a pointer test, and lookups of the shared
 * managers. A view_control works out its level position from the camera plus an offset, as a step
 * begins and again as it draws. The lookups answer null when what they seek is not standing, and
 * the helpers built on them turn that into 0, false or no action.
 */
#include "editor/common.h"

#include <cmath>

#include "editor/cursor.h"
#include "editor/editormanager.h"
#include "editor/panels.h"
#include "editor/toggle.h"
#include "level/levelmanager.h"
#include "game/globals.h"
#include "engine/assets.h"
#include "engine/image.h"

namespace pelko {

PK_DEFINE_ABSTRACT_KIND(view_control)

void view_control::anchor() {
  x = world->camera.x + offset_x();
  y = world->camera.y + offset_y();
}

void view_control::dress(const char* sprite, double depth_, double ox_, double oy_) {
  sprite_index = world->assets.find_sprite(sprite);
  image_speed = 0;
  depth = depth_;
  ox = ox_;
  oy = oy_;
  // The offset is stored first, since anchor() reads it unless a control overrides offset_x or
  // offset_y.
  anchor();
}

void view_control::on_draw() {
  anchor();
  draw_self();
}

// The pointer is given in view coordinates, so the camera is added before the test. Left and top
// edges count, right and bottom do not: with boxes 0 to 16 and 16 to 32, a pointer at 16 is over
// the second alone.
bool pointer_over(const pk::World& w, const pk::Instance& i) {
  pk::Box b = i.box();
  double px = w.camera.x + w.input.pointer_x(), py = w.camera.y + w.input.pointer_y();
  return i.visible && b.valid && px >= b.l && px < b.r && py >= b.t && py < b.b;
}

bool view_control::under_pointer() const { return pointer_over(*world, *this); }

bool view_control::pressed_by_pointer() const {
  return world->input.button_pressed() && under_pointer();
}

levelmanager* level_manager(const pk::World& w) { return w.first<levelmanager>(); }

// The editor's own kinds stand only in the editor scene (and the pointer in
// the title): elsewhere the answer is none without a look through the level.
static bool editor_scene(const pk::World& w) { return w.scene_name == "rm_editor"; }

editormanager* editor_manager(const pk::World& w) {
  return editor_scene(w) ? w.first<editormanager>() : nullptr;
}

double overlay_open(const pk::World& w) {
  const editormanager* m = editor_manager(w);
  return m ? m->expand_open : 0;
}

cursor* editor_cursor(const pk::World& w) {
  return editor_scene(w) || w.scene_name == "rm_title" ? w.first<cursor>() : nullptr;
}

creator_jugar_editar* play_button(const pk::World& w) {
  return editor_scene(w) ? w.first<creator_jugar_editar>() : nullptr;
}

bool switching(const pk::World& w) {
  const creator_jugar_editar* b = play_button(w);
  return b && b->image_speed != 0;
}

erase* erase_button(const pk::World& w) { return w.first<erase>(); }

bool on_phone(const pk::World& w) {
  const controllerparent* p = w.first<controllerparent>();
  return p && p->modo_android == 1;
}

bool touch_controls(const pk::World& w) { return on_phone(w) && global.controles_tactiles == 1; }

void keys_handler(pk::World& w, int n) {
  if (controllerparent* p = w.first<controllerparent>()) p->user(n);
}

void replay(pk::World& w, const char* sound, int priority) {
  w.audio.stop(sound);
  w.audio.play(sound, priority);
}

const pk::Sprite* shape(pk::World& w, const char* name, int sw, int sh, int ox, int oy,
                        bool clear) {
  // The name is the key: a later call with the same name gets the first sprite back, whatever size
  // it asks for.
  if (const pk::Sprite* s = w.assets.find_sprite(name)) return s;
  pk::Sprite s;
  s.name = name;
  s.w = sw;
  s.h = sh;
  s.xorig = ox;
  s.yorig = oy;
  s.frames.push_back(pk::Image(sw, sh, clear ? 0x00000000 : 0xFFFFFFFF));
  s.build_masks();
  return w.assets.add_sprite(std::move(s));
}

// The floor rounds negative values away from zero: with g = 16, 37 gives 32 and -5 gives -16. g
// must not be 0.
double snap(double v, double g) { return std::floor(v / g) * g; }

}  // namespace pelko
