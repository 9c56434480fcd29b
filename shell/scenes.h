// Scene flow: the start options and the side-wipe (the scripts that leave a
// level are the game layer's).
#pragma once
#include <string>

#include "game/scene_scripts.h"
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

// Creates a kind by name when it is registered; a missing kind is skipped with
// one warning for the whole run.
pk::Instance* place(pk::World& w, const char* kind, double x, double y);

}  // namespace pelko
