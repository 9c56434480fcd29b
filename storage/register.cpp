#include "game/register.h"
#include "storage/load_guardabot.h"

namespace pelko {

void register_storage_kinds() {
  add_kinds({
      &load_guardabot::desc(),
  });
}

}  // namespace pelko
