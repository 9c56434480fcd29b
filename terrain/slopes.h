// Slopes: 45-degree ground cells walked up and down by their exact shape, and
// the ceiling slope that the player's head slides along.
#pragma once
#include "engine/instance.h"
#include "game/families.h"

namespace pelko {

// Rises to the right: the floor is high at the cell's right edge.
class slope_r : public slopeparent {
  PK_KIND(slope_r, slopeparent)

 public:
  void on_create() override;
};

// Rises to the left.
class slope_l : public slopeparent {
  PK_KIND(slope_l, slopeparent)

 public:
  void on_create() override;
};

// A ceiling slope, solid in its upper-left half.
class islope_r : public pk::Instance {
  PK_KIND(islope_r, pk::Instance)

 public:
  void on_create() override;
};

}  // namespace pelko
