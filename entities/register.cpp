#include "engine/kind.h"
#include "entities/physicsparent.h"
#include "shell/kinds.h"

namespace pelko {

void register_entities_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(physicsparent::desc());
}

}  // namespace pelko
