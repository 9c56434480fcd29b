#include "editor/restart_edition.h"
#include "engine/kind.h"
#include "shell/kinds.h"
#include "storage/load_guardabot.h"

namespace pelko {

void register_storage_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(load_guardabot::desc());
}

}  // namespace pelko
