#include "level/coinchange.h"

namespace pelko {

PK_DEFINE_KIND(coinchange)

}  // namespace pelko
