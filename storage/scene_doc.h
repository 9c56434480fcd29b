// The level document of the running scene: the settings, the ground tiles
// and the objects, as the named save and the autosaves write them.
#pragma once
#include <vector>

#include "storage/level_file.h"

namespace pk {
class World;
}

namespace pelko {

// The settings entry, with the player's start at (start_x, start_y).
LevelSettings scene_settings(const pk::World& w, double start_x, double start_y);
// One entry per ground tile, every tile woken first.
std::vector<GroundEntry> scene_ground(pk::World& w);
// The restore records as they stand.
std::vector<PlacedObject> scene_records(const pk::World& w);

// The scene collection of the autosaves: one entry per live instance of the
// collected kinds, in their order (what lies far away, asleep, is left out).
// With `make_records` the old restore records go and each entry becomes a
// record that the instance is linked to; without, the records stay as they
// are and the entries are only returned.
enum class Collect { autosave, pause_menu };
std::vector<PlacedObject> collect_scene(pk::World& w, Collect which, bool make_records);

// Where an autosave says the player starts: the player, else the dead
// player; nullopt when there is neither.
bool player_point(const pk::World& w, double& x, double& y);

}  // namespace pelko
