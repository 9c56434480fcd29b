// A marker left where a block stood while the timed switch swaps blocks and
// coins; it has no behaviour of its own.
#pragma once
#include "engine/instance.h"

namespace pelko {

class coinchange : public pk::Instance {
  PK_KIND(coinchange, pk::Instance)
};

}  // namespace pelko
