// The corpse of a defeated enemy: it falls out of the view, spinning when it
// was knocked out hard, and goes once it is well below the camera.
#pragma once
#include "engine/instance.h"

namespace pelko {

class enemy_dead : public pk::Instance {
  PK_KIND(enemy_dead, pk::Instance)

 public:
  double girar = 0;     // 1: spins while it falls
  double swimming = 0;  // 1 in an underwater scene

  static constexpr double kGone = 248;  // below the camera's top edge

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, girar, direct, swimming, image_angle); }
};

}  // namespace pelko
