// Small routines shared across the game: the off-camera test, zero-padded
// numbers and the combo scale that rewards defeats in a row.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

// True when the instance's box lies wholly more than 16 pixels outside the
// camera view (right of it, left of it, above or below).
bool outside_view(const pk::Instance& self);

// The value as a whole number with at least `digits` digits, the leading ones
// filled with '0': (7, 2) -> "07", (123, 2) -> "123".
std::string string_add_zeros(double value, int digits);

// One step of the combo scale for an attacker whose consecutive defeats are
// counted in `hitpoint`: a score popup over the victim climbing the ladder
// (0..6 rising scores, 7 and more an extra life), the matching sound when
// asked for, then the count grows by one.
void musicalscale(pk::World& world, double& hitpoint, const pk::Instance& victim, bool sound);

// The same for any attacker kind that carries a `hitpoint` field.
template <class Attacker>
void musicalscale(Attacker& attacker, const pk::Instance& victim, bool sound) {
  if (attacker.world) musicalscale(*attacker.world, attacker.hitpoint, victim, sound);
}

// The picture currently shown is the one named.
bool shows(const pk::Instance& i, const char* sprite_name);

}  // namespace pelko
