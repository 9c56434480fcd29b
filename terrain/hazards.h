// `hurtsolid`: a solid cell that hurts the player on touch (not while he
// rides the mount's second form). `fillwater`: water over the whole scene.
#pragma once
#include "game/families.h"

namespace pelko {

class hurtsolid : public solid {
  PK_KIND(hurtsolid, solid)

 public:
  void on_create() override;
  void on_end_step() override;
};

class fillwater : public pk::Instance {
  PK_KIND(fillwater, pk::Instance)

 public:
  void on_create() override;
};

}  // namespace pelko
