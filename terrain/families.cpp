#include "terrain/families.h"

namespace pelko {

PK_DEFINE_KIND(solidtop)
PK_DEFINE_KIND(solid)
PK_DEFINE_KIND(slopeparent)
PK_DEFINE_KIND(climb)
PK_DEFINE_KIND(slippery)

}  // namespace pelko
