#include "engine/assets.h"

namespace pk {

int Assets::load_dir(const std::string&, Mixer*) { return 0; }

}  // namespace pk
