// What saving and loading ask of the editor scene: its open-panel state, the
// play/edit button's timers and the start marker. Outside the editor each
// does nothing (or, for the hold, ends it at once).
#pragma once

namespace pk {
class World;
class Instance;
}  // namespace pk

namespace pelko {

// The editor manager's `expand_open`: 0 none, 1 the chooser, 2 a dialog or list.
void set_panel_state(pk::World& w, double expand_open);
// The level manager's hold (`nopause`) ends 5 frames from now (the play/edit
// button's slot 0), at once without that button.
void end_hold_soon(pk::World& w);
// The editor's start marker, or null.
pk::Instance* start_marker(const pk::World& w);

}  // namespace pelko
