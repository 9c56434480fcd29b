#include "terrain/blockparent.h"

namespace pelko {

PK_DEFINE_KIND(blockparent)

}  // namespace pelko
