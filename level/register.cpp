#include "engine/kind.h"
#include "level/coinchange.h"
#include "level/levelmanager.h"
#include "shell/kinds.h"

namespace pelko {

void register_level_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(levelmanager::desc());
  r.add(coinchange::desc());
}

}  // namespace pelko
