#include "level/levelmanager.h"

namespace pelko {

PK_DEFINE_KIND(levelmanager)

}  // namespace pelko
