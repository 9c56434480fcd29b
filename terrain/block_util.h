// Small lookups the block family and its neighbours share: kinds of other
// subsystems by name (so a kind that is not built yet is simply skipped),
// fields of other kinds through their state dump, the level's mode and theme.
#pragma once
#include <string>
#include <vector>

#include "engine/instance.h"
#include "engine/world.h"
#include "shell/refs.h"

namespace pelko {

class pelko;
class levelmanager;

namespace blk {

using ::pelko::create_named;
using ::pelko::kind_named;
// Is `i` of the family named `name`? False when that family does not exist.
bool is_named(const pk::Instance& i, const char* name);
// Every active instance of the named family that `self` overlaps now.
std::vector<pk::Instance*> touching_named(const pk::Instance& self, const char* name);
// A number field of another kind, read through its field list.
double field_num(const pk::Instance& i, const char* name, double def);

pelko* player(const pk::World& w);
levelmanager* manager(const pk::World& w);
// True while the level is being edited (no manager: played).
bool editing(const pk::World& w);
// True when the scene's first background is the underwater picture.
bool underwater(const pk::World& w);
// True when the first background is the named theme picture ("bg_sky").
bool theme_is(const pk::World& w, const char* picture);
// The picture currently shown is the one named.
bool shows(const pk::Instance& i, const char* sprite_name);

}  // namespace blk
}  // namespace pelko
