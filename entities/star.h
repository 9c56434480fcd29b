// The star: bounces along and, touched, gives the player the star power (or
// starts its time over).
#pragma once
#include "entities/powerupparent.h"

namespace pelko {

class star : public powerupparent {
  PK_KIND(star, powerupparent)

 public:
  static constexpr double kBounce = -4, kNightBounce = -6, kAirGravity = 0.125;
  static constexpr int kPowerTime = 600;

  void on_create() override;
  void on_step() override;
  static void contacts(pk::ContactTable& t);
  static const char* look();

 private:
  void touch_player(pk::Instance& p);
};

}  // namespace pelko
