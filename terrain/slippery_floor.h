// A slippery floor cell: the player slides on it. It stands on a solid
// companion of its own shape, so everything can walk on it.
#pragma once
#include "engine/instance.h"
#include "game/families.h"

namespace pelko {

class slippery_floor : public slippery {
  PK_KIND(slippery_floor, slippery)

 public:
  int mysolid = 0;  // the solid companion on the same cell
  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void fields(pk::Fields& f) const override;
};

}  // namespace pelko
