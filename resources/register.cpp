/*
 * Passes add_kinds an empty list, so this call names no kinds.
 */
#include "game/register.h"

namespace pelko {

void register_resources_kinds() { add_kinds({}); }

}  // namespace pelko
