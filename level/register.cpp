#include "game/register.h"
#include "level/coinchange.h"
#include "level/levelmanager.h"

namespace pelko {

void register_level_kinds() {
  add_kinds({
      &levelmanager::desc(),
      &coinchange::desc(),
  });
}

}  // namespace pelko
