// The coin that pops out of a hit block: counts at once, jumps and turns into
// a 200-point popup on its way down.
#pragma once
#include "engine/instance.h"

namespace pelko {

class blockcoin : public pk::Instance {
  PK_KIND(blockcoin, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
};

}  // namespace pelko
