// The side-wipe: a black band sweeps in from the left until it covers the
// view, the scene changes behind it, and the band leaves to the right.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class sidefade : public pk::Instance {
  PK_KIND(sidefade, pk::Instance)

 public:
  double left = 0, right = 0;
  double stage = 1;  // 1 covering, 2 uncovering
  std::string goal;  // scene to go to once covered

  void on_create() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, left, right, stage, goal); }
};

}  // namespace pelko
