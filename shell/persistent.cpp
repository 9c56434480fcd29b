#include "shell/persistent.h"

namespace pelko {

PK_DEFINE_KIND(persistent)

}  // namespace pelko
