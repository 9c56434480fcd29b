// Keyboard, pointer, gamepad slot 0, on-screen keys and typed text.
// Backends and scripts report raw events at any time; begin_frame() turns them
// into this frame's held / pressed / released answers, so every change is seen
// by everyone from the start of the next frame. Key codes are the game's own
// (13 Enter, 16 Shift, 17 Ctrl, 18 Alt, 32 Space, 37..40 arrows, 48..57
// digits, 65..90 letters, ...).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pk {

namespace vk {
constexpr int backspace = 8, tab = 9, enter = 13, shift = 16, control = 17, alt = 18, escape = 27,
              space = 32, pageup = 33, pagedown = 34, end = 35, home = 36, left = 37, up = 38,
              right = 39, down = 40, del = 46, f1 = 112;
}

enum class PadButton { face1, face2, face3, face4, start, up, down, left, right, count };

class Input {
 public:
  static constexpr int kKeys = 256;
  void begin_frame();

  // Raw events (backend, script): physical codes, remapped here.
  void raw_key(int code, bool down);
  void raw_pointer(double scene_x, double scene_y, double window_x, double window_y);
  void raw_button(bool down);
  void raw_touch(int finger, bool down, double window_x, double window_y);
  void raw_text(const std::string& utf8);
  void pad_connect(bool on);
  void raw_pad_button(PadButton b, bool down);
  void raw_pad_axis(int axis, double v);
  static const char* pad_button_name(PadButton b);

  // Keys, as game logic reads them.
  bool check(int code) const { return ok(code) && down_[size_t(code)]; }
  bool pressed(int code) const { return ok(code) && pressed_[size_t(code)]; }
  bool released(int code) const { return ok(code) && released_[size_t(code)]; }
  bool any_key() const;
  // Simulate a key going down or up (seen from the next frame on).
  void key_press(int code) { set_logical(code, true, true); }
  void key_release(int code) { set_logical(code, false, true); }
  // Forget this key's state: it reads as up and not pressed until pressed anew.
  void clear(int code);
  // Whether a key of the keyboard that acts as `code` is held down now (so a
  // simulated release can leave a key the player holds alone).
  bool physically_held(int code) const;
  // The keyboard itself, ahead of any remapping: whether the physical key is
  // down this frame, and whether it went down this frame (shortcuts that must
  // not follow the game's key map).
  bool physical(int code) const { return ok(code) && phys_now_[size_t(code)]; }
  bool physical_pressed(int code) const {
    return ok(code) && phys_now_[size_t(code)] && !phys_was_[size_t(code)];
  }
  // Physical key `from` acts as `to` for the whole run.
  void set_map(int from, int to);
  int mapped(int code) const { return ok(code) ? map_[size_t(code)] : code; }

  // Pointer in scene-image pixels (0..383, 0..215) and window pixels.
  double pointer_x() const { return px_; }
  double pointer_y() const { return py_; }
  double pointer_wx() const { return wx_; }
  double pointer_wy() const { return wy_; }
  bool button() const { return btn_; }
  bool button_pressed() const { return btn_ && !btn_was_; }
  bool button_released() const { return !btn_ && btn_was_; }

  // Gamepad slot 0.
  bool pad_connected() const { return pad_.connected; }
  bool pad_check(PadButton b) const { return pad_.now[size_t(b)]; }
  bool pad_pressed(PadButton b) const { return pad_.now[size_t(b)] && !pad_.was[size_t(b)]; }
  bool pad_released(PadButton b) const { return !pad_.now[size_t(b)] && pad_.was[size_t(b)]; }
  double pad_axis(int axis) const { return pad_.axis[size_t(axis & 1)]; }  // 0 leftx, 1 lefty

  // On-screen keys: rectangles in window pixels that hold a key while touched
  // (or while the pointer's button is down inside them).
  int add_virtual_key(double x, double y, double w, double h, int code);
  void delete_virtual_key(int handle);
  bool virtual_key_exists(int handle) const;
  struct VKey {
    int handle;
    double x, y, w, h;
    int code;
    bool held;
  };
  const std::vector<VKey>& virtual_keys() const { return vkeys_; }

  // Typed text since the field last cleared it.
  std::string text;

  // When set, every raw event is also reported in the input-script format
  // ("key down 37", "pointer 10 20", ...), for recording a run.
  std::function<void(const std::string&)> record;

 private:
  static bool ok(int c) { return c >= 0 && c < kKeys; }
  void set_logical(int code, bool down, bool simulated);
  std::array<uint8_t, kKeys> next_{}, down_{}, was_{}, pressed_{}, released_{}, phys_{};
  std::array<uint8_t, kKeys> phys_now_{}, phys_was_{};
  std::array<int, kKeys> map_{};
  bool map_init_ = false;
  double px_ = 0, py_ = 0, wx_ = 0, wy_ = 0;
  bool btn_next_ = false, btn_ = false, btn_was_ = false;
  struct Touch {
    int finger;
    bool down;
    double x, y;
  };
  std::vector<Touch> touches_;
  std::vector<VKey> vkeys_;
  int next_vk_ = 1;
  struct Pad {
    bool connected = false;
    std::array<bool, size_t(PadButton::count)> next{}, now{}, was{};
    std::array<double, 2> axis{};
  } pad_;
  std::string text_next_;
};

}  // namespace pk
