#include "editor/restart_edition.h"

namespace pelko {

PK_DEFINE_KIND(restart_edition)

}  // namespace pelko
