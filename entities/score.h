// The score popup: given one handler of the value ladder it adds the points
// (or an extra life), floats up, slows to a stop and goes.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class score : public pk::Instance {
  PK_KIND(score, pk::Instance)

 public:
  double fade = 0;  // opacity of the fading frame of the 1-up picture

  void on_create() override;
  void on_user(int n) override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, fade); }
};

}  // namespace pelko
