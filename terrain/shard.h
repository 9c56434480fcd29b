// A flying piece of a broken block: launched up and outwards, spinning,
// falling under gravity, gone once it leaves the view.
#pragma once
#include <string>

#include "engine/instance.h"
#include "engine/world.h"

namespace pelko {

class shard : public pk::Instance {
  PK_KIND(shard, pk::Instance)

 public:
  double dir = 0;  // spin: 0 counter-clockwise, 1 clockwise
  void launch(double direction, double speed);
  void on_create() override;
  void on_step() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, dir); }
};

// The four pieces from the cell's quarters (+4/+12), flying at 45, 60, 120 and
// 135 degrees; the left pair spins clockwise.
void shards_from_quarters(pk::World& w, double cell_x, double cell_y, const std::string& sprite);
// The four pieces of a stomped brick, all from the cell's centre (+8, +8).
void shards_from_centre(pk::World& w, double cell_x, double cell_y, const std::string& sprite);

}  // namespace pelko
