// Lookups the player needs of kinds that other folders build: by name, so the
// player works (and skips what is missing) whatever has been registered.
#pragma once
#include <string>

#include "engine/kind.h"
#include "engine/world.h"
#include "shell/refs.h"

namespace pelko {



// Does any active instance of the named kind overlap the inclusive rectangle?
pk::Instance* named_in_rect(const pk::World& w, const char* kind, double x1, double y1, double x2,
                            double y2, bool precise = false);
bool named_exists(const pk::World& w, const char* kind);
int named_count(const pk::World& w, const char* kind);


}  // namespace pelko
