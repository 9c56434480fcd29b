// The extra life (`1up`): by day it walks off and gives a life; at night it is
// a rotten mushroom that runs at the player, hops walls and hurts him.
#pragma once
#include "entities/powerupparent.h"

namespace pelko {

class one_up : public powerupparent {  // the kind `1up`
  PK_KIND(one_up, powerupparent)

 public:
  double charge = 0;    // 1 while it hunts the player (night)
  double hopdelay = 0;  // frames before it may hop again

  enum : int { slot_wake = 10 };
  static constexpr double kHunt = 0.0324, kTop = 1, kHop = -4.8, kLowHop = -2.4;

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_user(int n) override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

  // The picture of the game style, by day or at night.
  static const char* look();

 private:
  void night_hop();
  void touch_player(pk::Instance& p);
};

}  // namespace pelko
