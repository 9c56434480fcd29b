// What saving and loading ask of the editor scene: its open-panel state, the
// robot, the play/edit button's timers and music, the start marker and the
// theme. Outside the editor (or before a part of it exists) each does nothing.
#pragma once
#include <string>

namespace pk {
class World;
class Instance;
}  // namespace pk

namespace pelko {

// The editor manager's `expand_open`: 0 none, 1 the chooser, 2 a dialog or list.
void set_panel_state(pk::World& w, double expand_open);
double panel_state(const pk::World& w);
// The robot button stops answering while a dialog is open.
void robot_off(pk::World& w);
// The level manager's hold (`nopause`) ends 5 frames from now (the play/edit
// button's slot 0), at once without that button.
void end_hold_soon(pk::World& w);
// After a load: the play/edit button marks the ground tiles ready in 30 frames.
void ground_ready_soon(pk::World& w);
// The editor's start marker, or null.
pk::Instance* start_marker(const pk::World& w);
// Applies a loaded level's theme as the background chooser does: level music,
// editor music, the grid, the ground card; closes an open chooser.
void apply_loaded_theme(pk::World& w, const std::string& background);

}  // namespace pelko
