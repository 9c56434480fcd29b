// The two scripts that leave a level, for every kind that ends one (the death
// figures, the goal figures, the pause menu), and the on-screen keys they
// take away or give back.
#pragma once
#include <initializer_list>

namespace pk {
class World;
}

namespace pelko {

// Death and the pause menu's restart: with no lives outside saved-level play
// the game is over; otherwise the level starts again from nothing.
void restart(pk::World& w);

// Leaves a level for the title (or the game-over screen with no lives).
// (`return` is a keyword.)
void return_to_menu(pk::World& w);

// Runs the controller's on-screen key handlers (2 add direction keys, 3 add
// action keys, 4 and 5 remove them) in the order given, but only where touch
// keys are in use (a touch device, or --touch, with touch controls wanted).
void touch_keys(pk::World& w, std::initializer_list<int> handlers);

}  // namespace pelko
