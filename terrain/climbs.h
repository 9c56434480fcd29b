// Things to climb: a vine, and a climbing net that can also be punched.
#pragma once
#include "engine/instance.h"
#include "game/families.h"

namespace pelko {

class vine : public climb {
  PK_KIND(vine, climb)

 public:
  void on_create() override;
};

class climb_net : public climb {
  PK_KIND(climb_net, climb)

 public:
  void on_create() override;
};

}  // namespace pelko
