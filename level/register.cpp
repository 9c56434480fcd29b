#include "engine/kind.h"
#include "level/coinchange.h"
#include "level/effects.h"
#include "level/levelmanager.h"
#include "shell/kinds.h"

namespace pelko {

void register_level_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(levelmanager::desc());
  r.add(coinchange::desc());
  for (const pk::KindDesc* k : {&smoke::desc(), &spinthump::desc(), &spinsmoke::desc(),
                                &sparkletrail::desc(), &sparkles_coin::desc(), &bubble::desc(),
                                &explosion::desc()})
    r.add(*k);
}

}  // namespace pelko
