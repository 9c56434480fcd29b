// The platform top that a `onewaygate_top` holds: solid from above only, two
// cells wide, its left edge 16 px left of and 16 px above the gate's origin.
// The gate kinds themselves are the terrain families'; the top gate calls
// these from its creation and destruction handlers.
#pragma once
#include "engine/instance.h"
#include "engine/world.h"

namespace pelko {

// Creates the platform top for `gate`; its id (0 when none could be made).
int make_gate_top(pk::Instance& gate);
// Removes the platform top `id`, even while it is switched off.
void remove_gate_top(pk::World& w, int id);

}  // namespace pelko
