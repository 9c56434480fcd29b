#include "game/register.h"

namespace pelko {

void register_editor_kinds() { add_kinds({}); }

}  // namespace pelko
