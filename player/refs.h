// Lookups the player needs of kinds that other folders build: by name, so the
// player works (and skips what is missing) whatever has been registered.
#pragma once
#include <string>

#include "engine/kind.h"
#include "engine/world.h"

namespace pelko {

// The registered kind of that name, or null while nobody has built it.
const pk::KindDesc* kind_named(const char* name);

// Creates an instance of the named kind; null (and nothing made) when the
// kind does not exist.
pk::Instance* create_named(pk::World& w, const char* kind, double x, double y);

// Does any active instance of the named kind overlap the inclusive rectangle?
pk::Instance* named_in_rect(const pk::World& w, const char* kind, double x1, double y1, double x2,
                            double y2, bool precise = false);
bool named_exists(const pk::World& w, const char* kind);
int named_count(const pk::World& w, const char* kind);

// The level theme is the picture of the scene's first background.
bool theme_is(const pk::World& w, const char* picture);

}  // namespace pelko
