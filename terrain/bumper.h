// The round bumper: knocks the player away, bouncing him when he lands on top;
// it swells on each hit and blinks now and then.
#pragma once
#include "game/restorable.h"
#include "engine/instance.h"

namespace pelko {

class bumper : public pk::Instance, public restorable {
  PK_KIND(bumper, pk::Instance)

 public:
  enum : int { t_blink = 0 };  // timer slot of the blink
  // Swollen, with its shadow, it stays within a cell around its own.
  static constexpr int draw_reach = 16;
  double ready = 0;  // 0 idle, 1 swelling, 2 shrinking
  double scale = 1;

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, ready, scale, obj_generador); }
  static void contacts(pk::ContactTable& t);
  void touch_player(pk::Instance& other);
  // Not swelling, its depth set: only its blink timer has work.
  bool at_rest() const override;
};

}  // namespace pelko
