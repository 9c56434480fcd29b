#include "game/register.h"

namespace pelko {

void register_ui_kinds() { add_kinds({}); }

}  // namespace pelko
