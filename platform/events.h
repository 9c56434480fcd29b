// SDL events into the game's input: key codes, pointer, touch, text, pad.
#pragma once
#include <SDL2/SDL.h>

#include "engine/input.h"

namespace pk {

// The game's key code for an SDL key, or -1 when the game has none for it.
int game_key(SDL_Keycode k);

// How window positions become screen pixels and scene pixels.
struct PointerMap {
  int screen_w = 768, screen_h = 432;  // the screen target (overlay pixels)
  int factor = 2;                      // whole scale of the scene on the screen
  int offset_x = 0, offset_y = 0;      // where the scene image starts on the screen
};

// Gamepad slot 0: the controller in use, opened on start or when plugged in.
struct PadSlot {
  SDL_GameController* pad = nullptr;
  SDL_JoystickID id = -1;
  void open_first(Input& in);
  void close(Input& in);
};

// One event into `in`; false when it asks to end the game (window closed).
bool feed_event(const SDL_Event& e, Input& in, const PointerMap& map, PadSlot* pad);

}  // namespace pk
