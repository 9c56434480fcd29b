// The heliox: a flier held up by the propeller on its head. It hovers over
// its place, bobbing up and down, and turns to face the player; a stomp
// knocks it out of the air, any other touch hurts. The editor cannot drag it.
#pragma once
#include "entities/enemyparent.h"

namespace pelko {

class heliox : public enemyparent {
  PK_KIND(heliox, enemyparent)

 public:
  static constexpr double kRise = 12;    // pixels above and below its place
  static constexpr double kPeriod = 120;  // frames of one bob
  double hover = 0;                       // frames into its bob

  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;

 private:
  void defeat();
};

}  // namespace pelko
