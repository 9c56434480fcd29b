// Scene flow: the start options, the side-wipe and the scripts that leave a
// level.
#pragma once
#include <string>

#include "shell/game.h"

namespace pk {
class World;
class Instance;
}  // namespace pk

namespace pelko {

// The options the program was started with (set by register_game).
const StartOptions& start_options();

// Creates one side-wipe that covers the screen, goes to `goal` and uncovers it.
void start_sidefade(pk::World& w, const std::string& goal);

// Death and the pause menu's restart: with no lives outside saved-level play
// the game is over; otherwise the level starts again from nothing.
void restart(pk::World& w);

// Leaves a level for the title (or the game-over screen with no lives).
// (`return` is a keyword.)
void return_to_menu(pk::World& w);

// Creates a kind by name when it is registered; a missing kind is skipped with
// one warning for the whole run.
pk::Instance* place(pk::World& w, const char* kind, double x, double y);

}  // namespace pelko
