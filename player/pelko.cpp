#include "player/pelko.h"

namespace pelko {

PK_DEFINE_KIND(pelko)

}  // namespace pelko
