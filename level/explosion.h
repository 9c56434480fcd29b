// The explosion: it breaks blocks, knocks out enemies in a row and hurts the
// player while the level is played, and ends with its animation.
#pragma once
#include "engine/instance.h"

namespace pelko {

class explosion : public pk::Instance {
  PK_KIND(explosion, pk::Instance)

 public:
  double hitpoint = 0;  // the combo scale of its defeats

  void on_create() override;
  void on_animation_end() override { destroy(); }
  void fields(pk::Fields& f) const override { PK_FIELDS(f, hitpoint); }
  static void contacts(pk::ContactTable& t);

 private:
  void touch_block(pk::Instance& b);
  void touch_enemy(pk::Instance& e);
  void touch_breakable(pk::Instance& b);
  void touch_player(pk::Instance& p);
};

}  // namespace pelko
