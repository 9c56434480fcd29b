/*
 * Turns SDL events into raw calls on Input. feed_event takes one event at a time and returns false
 * only when the program or its window is asked to close; events it has no use for are ignored.
 * Keys pass through game_key, and mouse positions through pointer_at, which adds scene
 * coordinates. PadSlot keeps at most one controller open, and feed_event uses its id to drop
 * events from others.
 */
#include "platform/events.h"

#include <algorithm>

namespace pk {

// Letters and digits become their upper-case ASCII codes, relying on SDL's codes running in
// sequence: SDLK_d is 65 + 3 = 68. Left and right modifiers share one code, as do the two Enter
// keys.
int game_key(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 65 + int(k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return 48 + int(k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return vk::f1 + int(k - SDLK_F1);
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return vk::enter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return vk::shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return vk::control;
    case SDLK_LALT:
    case SDLK_RALT:
      return vk::alt;
    case SDLK_SPACE:
      return vk::space;
    case SDLK_ESCAPE:
      return vk::escape;
    case SDLK_BACKSPACE:
      return vk::backspace;
    case SDLK_TAB:
      return vk::tab;
    case SDLK_LEFT:
      return vk::left;
    case SDLK_UP:
      return vk::up;
    case SDLK_RIGHT:
      return vk::right;
    case SDLK_DOWN:
      return vk::down;
    case SDLK_DELETE:
      return vk::del;
    case SDLK_PAGEUP:
      return vk::pageup;
    case SDLK_PAGEDOWN:
      return vk::pagedown;
    case SDLK_HOME:
      return vk::home;
    case SDLK_END:
      return vk::end;
    default:
      return -1;
  }
}

void PadSlot::open_first(Input& in) {
  // A controller plugged in later does not take over from the one in use.
  if (pad) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    pad = SDL_GameControllerOpen(i);
    // If this one will not open, the loop goes on to the next.
    if (pad) {
      // Removal, button and axis events carry the instance id, not the device index i, so the id
      // is what must be kept.
      id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      in.pad_connect(true);
      return;
    }
  }
}

void PadSlot::close(Input& in) {
  if (pad) SDL_GameControllerClose(pad);
  pad = nullptr;
  id = -1;
  in.pad_connect(false);
  // No release events will come from a controller that is gone; without this a direction held
  // while unplugging would stay pressed.
  for (int b = 0; b < int(PadButton::count); ++b) in.raw_pad_button(PadButton(b), false);
  in.raw_pad_axis(0, 0);
  in.raw_pad_axis(1, 0);
}

namespace {

// Returns false and leaves out untouched for a button the game does not use.
bool pad_button(Uint8 b, PadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      out = PadButton::face1;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = PadButton::face2;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = PadButton::face3;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = PadButton::face4;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = PadButton::start;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      out = PadButton::up;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      out = PadButton::down;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      out = PadButton::left;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      out = PadButton::right;
      return true;
    default:
      return false;
  }
}

void pointer_at(Input& in, const PointerMap& m, double sx, double sy) {
  // A factor below 1 counts as 1, which also avoids dividing by zero. With factor 2 and offset 10,
  // screen x 310 becomes scene x 150.
  double f = std::max(1, m.factor);
  in.raw_pointer((sx - m.offset_x) / f, (sy - m.offset_y) / f, sx, sy);
}

}  // namespace

bool feed_event(const SDL_Event& e, Input& in, const PointerMap& m, PadSlot* pad) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL send repeats; dropping them leaves one press and one release.
      if (e.key.repeat) break;
      int code = game_key(e.key.keysym.sym);
      if (code >= 0) in.raw_key(code, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      in.raw_text(e.text.text);
      break;
    // With a logical size on the renderer, SDL already gives mouse positions
    // in screen pixels (and makes mouse events of touches too).
    case SDL_MOUSEMOTION:
      pointer_at(in, m, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      // The position goes in before the button, so a click counts where it happened even if no
      // motion event came first.
      pointer_at(in, m, e.button.x, e.button.y);
      in.raw_button(e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // The renderer has already made them fractions of the screen area.
      double sx = e.tfinger.x * m.screen_w, sy = e.tfinger.y * m.screen_h;
      // On a 768 by 432 screen a finger at 0.5, 0.5 arrives as 384, 216. Lifting it sends its
      // position too.
      in.raw_touch(int(e.tfinger.fingerId), e.type != SDL_FINGERUP, sx, sy);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // The index in this event is not needed, since open_first scans the whole list and does
      // nothing if a pad is already open.
      if (pad) pad->open_first(in);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad && pad->pad && e.cdevice.which == pad->id) {
        pad->close(in);
        pad->open_first(in);  // another one may still be plugged in
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Other controllers are ignored only while one is open in the slot; with none open, the
      // event is let through.
      if (pad && pad->pad && e.cbutton.which != pad->id) break;
      PadButton b;
      if (pad_button(e.cbutton.button, b)) in.raw_pad_button(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (pad && pad->pad && e.caxis.which != pad->id) break;
      // The axis reaches -32768, which divided by 32767 falls just below -1, hence the clamp.
      double v = std::clamp(e.caxis.value / 32767.0, -1.0, 1.0);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) in.raw_pad_axis(0, v);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) in.raw_pad_axis(1, v);
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace pk
