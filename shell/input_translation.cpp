// The persistent controller's input work: the gamepad of slot 0 turned into
// the mapped keys, and the on-screen keys of both styles.
#include <cmath>

#include "engine/assets.h"
#include "engine/kind.h"
#include "engine/world.h"
#include "game/context.h"
#include "level/levelmanager.h"
#include "game/globals.h"
#include "shell/inhibidor_vk.h"
#include "shell/persistent.h"
#include "shell/scenes.h"

namespace pelko {

// The translation releases only what it pressed itself, and never a key the
// keyboard holds at the same time: a player may use both at once.
void persistent::pad_key(int code, bool down) {
  // A code outside pad_holds_ has no slot to remember the press, so it is not pressed at all.
  if (code < 0 || code >= int(pad_holds_.size())) return;
  pk::Input& in = world->input;
  if (down) {
    in.key_press(code);
    pad_holds_[size_t(code)] = true;
  } else if (pad_holds_[size_t(code)]) {
    pad_holds_[size_t(code)] = false;
    if (!in.physically_held(code)) in.key_release(code);
  }
}

void persistent::translate_gamepad() {
  if (gamepad != 1) return;
  pk::Input& in = world->input;
  const Globals& g = global;
  const double ly = in.pad_axis(1), lx = in.pad_axis(0);
  struct Latch {
    int slot;
    double axis;
    bool negative;
    double key;
  };
  // A key changes only when the stick crosses half way. With ly going from 0 to -0.6, slot 0
  // latches and presses arriba once; back at -0.4 it lets go. leftstick keeps the latches between
  // frames.
  const Latch latches[4] = {{0, ly, true, g.arriba},
                            {1, ly, false, g.abajo},
                            {2, lx, true, g.izquierda},
                            {3, lx, false, g.derecha}};
  for (const Latch& l : latches) {
    bool past = l.negative ? l.axis <= -0.5 : l.axis >= 0.5;
    double& latch = leftstick[size_t(l.slot)];
    if (latch == 0 && past) {
      latch = 1;
      pad_key(key_code(l.key), true);
    } else if (latch == 1 && !past) {
      latch = 0;
      pad_key(key_code(l.key), false);
    }
  }

  struct Dpad {
    pk::PadButton b;
    double key;
  };
  const Dpad dpad[4] = {{pk::PadButton::up, g.arriba},
                        {pk::PadButton::down, g.abajo},
                        {pk::PadButton::left, g.izquierda},
                        {pk::PadButton::right, g.derecha}};
  for (const Dpad& d : dpad) {
    // The direction buttons act on their press and release edges, so an idle pad sends no release
    // that would undo the stick's press.
    if (in.pad_pressed(d.b)) pad_key(key_code(d.key), true);
    if (in.pad_released(d.b)) pad_key(key_code(d.key), false);
  }

  using B = pk::PadButton;
  // These are sent every frame, held or not; pad_key() ignores a release for a key it did not
  // press, so an idle button leaves the keyboard's key alone.
  pad_key(key_code(g.saltar), in.pad_check(B::face2));
  pad_key(key_code(g.saltar_spin), in.pad_check(B::face1));
  // Two buttons share one key, so they are joined in one call; with two calls, the idle button's
  // release would undo the other's press.
  pad_key(key_code(g.lanzar_agarrar), in.pad_check(B::face3) || in.pad_check(B::face4));
  pad_key(pk::vk::enter, in.pad_check(B::start));
}

// ---------------------------------------------------------------- on-screen keys

namespace {

// In view pixels, of 384 by 216: the add methods multiply by s to get window pixels, while drawing
// uses the numbers as they are.
struct KeyRect {
  double x, y, w, h;
};

// Direction keys 0..3: up, down, left, right.
constexpr KeyRect kClassicDir[4] = {
    {34, 118, 32, 32}, {34, 182, 32, 32}, {2, 150, 32, 32}, {66, 150, 32, 32}};
// The left key starts at -34, so 34 of its 64 columns lie off the view's left edge and 30 remain.
// editing_layout() picks between this table and the next.
constexpr KeyRect kNorvaDirEdit[4] = {
    {32, 112, 32, 64}, {32, 182, 32, 64}, {-34, 164, 64, 32}, {66, 164, 64, 32}};
constexpr KeyRect kNorvaDirPlay[4] = {
    {32, 80, 32, 64}, {32, 178, 32, 64}, {-34, 144, 64, 32}, {66, 144, 64, 32}};
// Action keys 4..8: jump, spin jump, throw/grab, Enter, the fifth key.
constexpr KeyRect kClassicAct[5] = {{318, 182, 32, 32},
                                    {350, 150, 32, 32},
                                    {286, 150, 32, 32},
                                    {176, 199, 32, 14},
                                    {318, 118, 32, 32}};
constexpr KeyRect kNorvaAct[5] = {
    {320, 158, 64, 64}, {320, 30, 64, 64}, {256, 158, 64, 64}, {336, 0, 32, 32}, {320, 94, 64, 64}};
constexpr int kLatchToggle = 'T';

int dir_code(int i) {
  const Globals& g = global;
  const double codes[4] = {g.arriba, g.abajo, g.izquierda, g.derecha};
  return key_code(codes[i]);
}

int act_code(int i, bool norva) {
  const Globals& g = global;
  switch (i) {
    case 0:
      return key_code(g.saltar);
    case 1:
      return key_code(g.saltar_spin);
    case 2:
      return key_code(g.lanzar_agarrar);
    case 3:
      return pk::vk::enter;
    default:
      // The fifth key depends on the style: the classic one repeats throw/grab, the other sends
      // the latch toggle code.
      return norva ? kLatchToggle : key_code(g.lanzar_agarrar);
  }
}

// The window scale the key rectangles are multiplied by.
double window_scale(const persistent& p) {
  // A whole filter from 0 to 4 gives a scale one higher, so 2 gives 3; 2.5 or 7 keeps the present
  // s. The window is sized by the same rule in on_user(1), and the two must agree for touches to
  // land on the pictures.
  double f = p.filter;
  return (f >= 0 && f <= 4 && f == std::floor(f)) ? f + 1 : p.s;
}

}  // namespace

bool persistent::editing_layout() const {
  const LevelContext level = level_of(*world);
  return level.editor_manager() && level.editing();
}

void persistent::add_direction_keys() {
  s = window_scale(*this);
  const bool norva = global.norva_style == 1;
  const KeyRect* rects = !norva ? kClassicDir : (editing_layout() ? kNorvaDirEdit : kNorvaDirPlay);
  for (int i = 0; i < 4; ++i) {
    // A key left over from an add without its remove would stay held forever.
    if (mobile_keys[size_t(i)]) world->input.delete_virtual_key(mobile_keys[size_t(i)]);
    const KeyRect& r = rects[i];
    // At s = 3 the classic up key, 34, 118, 32, 32, becomes 102, 354, 96, 96 in the window.
    mobile_keys[size_t(i)] =
        world->input.add_virtual_key(r.x * s, r.y * s, r.w * s, r.h * s, dir_code(i));
  }
  // An add makes a new marker without looking for an old one, which is why remove_direction_keys()
  // destroys all it finds.
  world->create<inhibidor_vk>(world->camera.x, world->camera.y + 127);
  vk_movimientos = 1;
}

void persistent::add_action_keys() {
  s = window_scale(*this);
  const bool norva = global.norva_style == 1;
  const bool in_editor = level_of(*world).in_editor();
  const KeyRect* rects = norva ? kNorvaAct : kClassicAct;
  for (int i = 0; i < 5; ++i) {
    // Enter gets no on-screen key in the editor, so slot 7 (4 + 3) is skipped here and, by the
    // same test, in remove_action_keys().
    if (i == 3 && in_editor) continue;
    int& h = mobile_keys[size_t(4 + i)];
    if (h) world->input.delete_virtual_key(h);
    const KeyRect& r = rects[i];
    h = world->input.add_virtual_key(r.x * s, r.y * s, r.w * s, r.h * s, act_code(i, norva));
  }
  vk_saltos = 1;
}

void persistent::remove_direction_keys() {
  for (int i = 0; i < 4; ++i) {
    world->input.delete_virtual_key(mobile_keys[size_t(i)]);
    // Zero stands for no key, which is what the add methods test before deleting a leftover.
    mobile_keys[size_t(i)] = 0;
  }
  for (inhibidor_vk* v : world->all<inhibidor_vk>()) v->destroy();
  vk_movimientos = 0;
}

void persistent::remove_action_keys() {
  const bool in_editor = level_of(*world).in_editor();
  for (int i = 4; i < 9; ++i) {
    if (i == 7 && in_editor) continue;
    world->input.delete_virtual_key(mobile_keys[size_t(i)]);
    mobile_keys[size_t(i)] = 0;
  }
  vk_saltos = 0;
}

void persistent::draw_onscreen_keys() {
  if (vk_movimientos != 1 && vk_saltos != 1) return;
  pk::Draw& d = world->draw;
  pk::Assets& a = world->assets;
  const pk::Camera& c = world->camera;
  // Rounding the camera down keeps the pictures on whole pixels while it scrolls.
  const double cx = std::floor(c.x), cy = std::floor(c.y);
  auto put = [&](const char* spr, double frame, double x, double y, double alpha) {
    d.sprite_ext(a.sprite(spr), frame, cx + x, cy + y, 1, 1, 0, pk::c_white, alpha);
  };
  if (global.norva_style != 1) {
    if (vk_movimientos == 1) {
      put("spr_vk_up", 0, 32, 118, 0.6);
      put("spr_vk_down", 0, 34, 182, 0.6);
      put("spr_vk_left", 0, 2, 150, 0.6);
      put("spr_vk_right", 0, 66, 150, 0.6);
    }
    if (vk_saltos == 1) {
      put("spr_vk_b", 0, 318, 182, 0.6);
      put("spr_vk_z", 0, 350, 150, 0.6);
      put("spr_vk_y", 0, 286, 150, 0.6);
      put("spr_vk_x", 0, 318, 118, 0.6);
    }
    return;
  }
  pk::Input& in = world->input;
  // The test is on the key code, not on the touch, so a picture also brightens from 0.3 to 0.6
  // when the key is held some other way.
  auto lit = [&](int code) { return in.check(code) ? 0.6 : 0.3; };
  if (vk_movimientos == 1) {
    const KeyRect* r = editing_layout() ? kNorvaDirEdit : kNorvaDirPlay;
    static const char* const pics[4] = {"spr_vk_norva_up", "spr_vk_norva_down", "spr_vk_norva_left",
                                        "spr_vk_norva_right"};
    for (int i = 0; i < 4; ++i) put(pics[i], 0, r[i].x, r[i].y, lit(dir_code(i)));
  }
  if (vk_saltos == 1) {
    static const char* const pics[3] = {"spr_vk_norva_jump", "spr_vk_norva_spin",
                                        "spr_vk_norva_grab"};
    for (int i = 0; i < 3; ++i)
      put(pics[i], 0, kNorvaAct[i].x, kNorvaAct[i].y, lit(act_code(i, true)));
    // The positions here and for Enter repeat entries 4 and 3 of kNorvaAct and must move with
    // them. Frame 1 shows the latch on.
    put("spr_key_br", global.key_br == 1 ? 1 : 0, 320, 94, 0.5);
    if (!level_of(*world).in_editor()) put("spr_vk_norva_enter", 0, 336, 0, 0.3);
  }
}

}  // namespace pelko
