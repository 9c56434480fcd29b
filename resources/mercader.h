// The merchant: from stage 7 he runs a coin hunt in phases. He scatters red
// coins across the level, the player mines them, and a swing of the axe at
// him once every coin is found starts the next phase.
#pragma once
#include "engine/instance.h"

namespace pelko {

class mercader : public pk::Instance {
  PK_KIND(mercader, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;

  // The phase rules of one touch of the axe, in order.
  void axe_touch();

 private:
  void scatter(int count, double half_range);
};

}  // namespace pelko
