#include "engine/kind.h"
#include "shell/kinds.h"

namespace pelko {

// The identifiers level files store for each placeable kind.
void register_stored_ids() {}

}  // namespace pelko
