// Kinds of other subsystems by name, so that a kind that is not in the game
// yet is simply skipped, and the level's theme.
#pragma once
#include "engine/instance.h"
#include "engine/world.h"

namespace pelko {

// The registered kind of that name, or null.
const pk::KindDesc* kind_named(const char* name);
// Creates an instance of a kind named at run time; null (and nothing made)
// when the kind does not exist or removed itself at once.
pk::Instance* create_named(pk::World& w, const char* name, double x, double y);
// True when the scene's first background is the named theme picture ("bg_sky").
bool theme_is(const pk::World& w, const char* picture);

}  // namespace pelko
