// Puts the level manager into a level scene (the editor scene and the
// saved-level play scene), set up as that scene expects.
#pragma once

namespace pk {
struct SceneDef;
}

namespace pelko {

// Adds one level manager to `scene`. In the editor scene it starts in editing
// with a 300-unit time limit and the ground music. Call it after giving the
// scene its own set-up code: that code still runs, after the manager's set-up.
void add_level_manager(pk::SceneDef& scene);

}  // namespace pelko
