#include "editor/restart_edition.h"
#include "engine/kind.h"
#include "shell/kinds.h"

namespace pelko {

void register_editor_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(restart_edition::desc());
}

}  // namespace pelko
