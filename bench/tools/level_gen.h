// Level files for trying the game and for measuring it, built as the editor
// would: ground tiles take their frames from the game's own auto-tiler.
#pragma once
#include <string>

#include "storage/level_file.h"

namespace pelko::levelgen {

// A short level with every ground shape, blocks, springs, bumpers and gates.
LevelDoc demo();
// A long level of one density at any width (pixels): a floor six to nine
// tiles deep with steps and gaps, a thick ceiling, and every few cells blocks,
// bricks, rock and ice blocks, bumpers and springs.
LevelDoc stress(int width_px);
// The replay the measurements play: run right the whole time, jumping now
// and then (a script of "FRAME key ..." lines for `frames` frames).
std::string run_and_jump_script(int frames);

}  // namespace pelko::levelgen
