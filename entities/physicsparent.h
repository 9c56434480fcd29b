// The shared movement of entities: gravity, landing, walls, slopes, gates.
#pragma once
#include "engine/instance.h"

namespace pelko {

class physicsparent : public pk::Instance {
  PK_KIND(physicsparent, pk::Instance)

 public:
  double swimming = 0;  // 1 in an underwater scene
};

}  // namespace pelko
