#include "entities/physicsparent.h"

namespace pelko {

PK_DEFINE_KIND(physicsparent)

}  // namespace pelko
