/*
 * Collects raw input as it arrives and turns it into per-frame state. Key, button and pad button
 * events write only the pending values; begin_frame moves these to current and the old current to
 * previous, and presses and releases come from comparing the two. Pointer position and pad axes
 * skip this step and read as new at once.
 */
#include "engine/input.h"

#include <algorithm>
#include <cstdio>

namespace pk {

void Input::set_map(int from, int to) {
  // The table starts as the identity on the first call, so keys never remapped keep acting as
  // themselves.
  if (!map_init_) {
    for (int i = 0; i < kKeys; ++i) map_[size_t(i)] = i;
    map_init_ = true;
  }
  if (ok(from) && ok(to)) map_[size_t(from)] = to;
}

bool Input::physically_held(int code) const {
  if (!ok(code)) return false;
  // Several physical keys can map to one code, so the whole keyboard is searched. It reads the
  // latest raw state, not the frame's snapshot.
  for (int k = 0; k < kKeys; ++k)
    if (phys_[size_t(k)] && (map_init_ ? map_[size_t(k)] : k) == code) return true;
  return false;
}

void Input::raw_key(int code, bool down) {
  if (!ok(code)) return;
  if (record) record(std::string("key ") + (down ? "down " : "up ") + std::to_string(code));
  // Stored before the search below, so that a key being released does not count as still holding
  // its own target.
  phys_[size_t(code)] = down;
  int to = map_init_ ? map_[size_t(code)] : code;
  if (!down && map_init_) {
    // Another physical key acting as the same one may still hold it down
    // (X remapped to Shift, with Shift itself held).
    for (int p = 0; p < kKeys; ++p)
      if (phys_[size_t(p)] && map_[size_t(p)] == to) return;
  }
  set_logical(to, down, false);
}

void Input::set_logical(int code, bool down, bool) {
  if (ok(code)) next_[size_t(code)] = down;
}

void Input::clear(int code) {
  if (!ok(code)) return;
  // The pending value goes too, or the next begin_frame would bring the key back. The physical
  // state stays, so physically_held still reports a key that is down.
  next_[size_t(code)] = down_[size_t(code)] = was_[size_t(code)] = 0;
  pressed_[size_t(code)] = released_[size_t(code)] = 0;
}

bool Input::any_key() const {
  return std::any_of(down_.begin(), down_.end(), [](uint8_t d) { return d != 0; });
}

void Input::raw_pointer(double sx, double sy, double wx, double wy) {
  if (record && (sx != px_ || sy != py_)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "pointer %g %g", sx, sy);
    record(buf);
  }
  px_ = sx, py_ = sy, wx_ = wx, wy_ = wy;
}

void Input::raw_button(bool down) {
  if (record && down != btn_next_) record(down ? "button down" : "button up");
  btn_next_ = down;
}

void Input::raw_touch(int finger, bool down, double x, double y) {
  // One entry per finger; a lifted one stays, marked not down, until begin_frame drops it.
  for (auto& t : touches_)
    if (t.finger == finger) {
      t.down = down, t.x = x, t.y = y;
      return;
    }
  touches_.push_back({finger, down, x, y});
}

void Input::raw_text(const std::string& utf8) {
  if (record) record("text " + utf8);
  text_next_ += utf8;
}

const char* Input::pad_button_name(PadButton b) {
  static const char* names[] = {"face1", "face2", "face3", "face4", "start",
                                "up",    "down",  "left",  "right"};
  return names[size_t(b)];
}

void Input::pad_connect(bool on) {
  if (record && on && !pad_.connected) record("pad connect");
  pad_.connected = on;
}

void Input::raw_pad_button(PadButton b, bool down) {
  if (record && pad_.next[size_t(b)] != down)
    record(std::string("pad button ") + pad_button_name(b) + (down ? " down" : " up"));
  pad_.next[size_t(b)] = down;
}

void Input::raw_pad_axis(int axis, double v) {
  // The mask keeps the index within the two axes: axis 2 lands on 0.
  if (record && pad_.axis[size_t(axis & 1)] != v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "pad axis %s %g", (axis & 1) ? "lefty" : "leftx", v);
    record(buf);
  }
  pad_.axis[size_t(axis & 1)] = v;
}

int Input::add_virtual_key(double x, double y, double w, double h, int code) {
  vkeys_.push_back({next_vk_, x, y, w, h, code, false});
  return next_vk_++;
}

void Input::delete_virtual_key(int handle) {
  // A held key is let go before its rectangle is erased, since begin_frame would no longer find
  // the rectangle to release it.
  for (auto& k : vkeys_)
    if (k.handle == handle && k.held && ok(k.code)) next_[size_t(k.code)] = 0;
  std::erase_if(vkeys_, [&](const VKey& k) { return k.handle == handle; });
}

bool Input::virtual_key_exists(int handle) const {
  return std::any_of(vkeys_.begin(), vkeys_.end(), [&](const VKey& k) { return k.handle == handle; });
}

void Input::begin_frame() {
  // On-screen keys: held while a touch (or the pointer's button) lies inside.
  std::erase_if(touches_, [](const Touch& t) { return !t.down; });
  // Runs before next_ is copied below, so a touch counts in this same frame.
  for (auto& k : vkeys_) {
    bool held = false;
    auto inside = [&](double x, double y) { return x >= k.x && y >= k.y && x < k.x + k.w && y < k.y + k.h; };
    if (btn_next_ && inside(wx_, wy_)) held = true;
    for (const auto& t : touches_)
      if (inside(t.x, t.y)) held = true;
    // Written only when the touch state changes; otherwise an untouched rectangle would release a
    // key held on the keyboard every frame.
    if (held != k.held && ok(k.code)) next_[size_t(k.code)] = held;
    k.held = held;
  }
  // Previous must be taken before current is overwritten. A key going down gives was 0, down 1, so
  // pressed is 1; a frame later both are 1 and pressed is 0.
  was_ = down_;
  down_ = next_;
  phys_was_ = phys_now_;
  phys_now_ = phys_;
  for (int i = 0; i < kKeys; ++i) {
    pressed_[size_t(i)] = down_[size_t(i)] && !was_[size_t(i)];
    released_[size_t(i)] = !down_[size_t(i)] && was_[size_t(i)];
  }
  btn_was_ = btn_;
  btn_ = btn_next_;
  pad_.was = pad_.now;
  pad_.now = pad_.next;
  // Appended, so text gathers over frames until its reader clears it.
  text += text_next_;
  text_next_.clear();
}

}  // namespace pk
