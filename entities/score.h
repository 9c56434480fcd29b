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

  // The steps of the ladder by what they pay; the extra life adds no points
  // (and no life in the editor scene, at most 3), the bonus pays 10000 and
  // keeps the picture.
  enum : int {
    first_step = 0,
    last_step = 6,
    points_200 = 0,
    points_400 = 1,
    points_800 = 2,
    points_1000 = 3,
    points_2000 = 4,
    points_4000 = 5,
    points_8000 = 6,
    extra_life = 7,
    bonus = 9,
  };

  void on_create() override;
  void on_user(int n) override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, fade); }
};

}  // namespace pelko
