#include "engine/kind.h"
#include "shell/kinds.h"

namespace pelko {

void register_editor_kinds() {
  auto& r = pk::KindRegistry::get();
  (void)r;
}

}  // namespace pelko
