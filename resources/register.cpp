#include "engine/kind.h"
#include "shell/kinds.h"

namespace pelko {

void register_blocks_kinds();  // terrain/register_blocks.cpp

void register_resources_kinds() {
  auto& r = pk::KindRegistry::get();
  (void)r;
  register_blocks_kinds();
}

}  // namespace pelko
