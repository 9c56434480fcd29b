// The growing mushroom: a golden item that walks off along the ground and
// turns at walls; a small player who catches it grows big, a bigger one just
// scores. It costs three red fires to make while creation charges are on.
#pragma once
#include "entities/powerupparent.h"
#include "game/restorable.h"

namespace pelko {

class mushroom : public powerupparent, public restorable {
  PK_KIND(mushroom, powerupparent)

 public:
  static constexpr double kWalk = 1;
  static constexpr const char* kPicture = "spr_mushroom_grow";
  double walking = 0;  // 1 once it set off (play started)

  void on_create() override;
  void on_step() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

 private:
  void touch_player(pk::Instance& p);
};

}  // namespace pelko
