// A small picture of a level drawn from its file: the theme's backdrop, the
// ground and the placed objects around the player's start, so a player knows
// a level again before playing or loading it.
#pragma once
#include "engine/image.h"

namespace pk {
class Assets;
}

namespace pelko {

struct LevelDoc;

// Levels are this tall; the picture always shows their whole height.
inline constexpr double kLevelHeight = 432;

// A w x h picture (at least 8 x 8) of the level: one pixel stands for
// kLevelHeight / h scene pixels, and the view starts a little left of the
// player's start. Night levels are drawn darker. Kinds without a picture
// show as a small mark.
pk::Image level_thumbnail(const LevelDoc& doc, pk::Assets& assets, int w, int h);

}  // namespace pelko
