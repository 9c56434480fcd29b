// The player's shots: the arrow of the shooting tool (`fireball`), which costs
// wood and keeps the height it was shot at, the turret's stationary shot
// (`fireballx`), which counts as an arrow for whatever reacts to arrows, and
// the pickaxe of the fire form (`PICO`).
#pragma once
#include "entities/physicsparent.h"

namespace pelko {

class fireball : public physicsparent {
  PK_KIND(fireball, physicsparent)

 public:
  enum : int { slot_pay = 0 };
  enum : int { burst = 0 };  // user handler: the arrow bursts
  static constexpr double kCost = 3;
  static constexpr int kMostInFlight = 2;

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_user(int n) override;

  // The player's own arrows in flight (the turret's shots do not count).
  static int in_flight(const pk::World& w);
};

class fireballx : public fireball {
  PK_KIND(fireballx, fireball)

 public:
  double dir = 0;  // the firing direction, the turret's frame

  enum : int { slot_end = 0 };
  static constexpr int kLife = 60;

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override {}
  void on_draw() override { draw_self(); }
  void fields(pk::Fields& f) const override { PK_FIELDS(f, dir); }
  static void contacts(pk::ContactTable& t);

 private:
  void touch_solid_wall(pk::Instance&) { destroy(); }
};

class PICO : public pk::Instance {
  PK_KIND(PICO, pk::Instance)

 public:
  static constexpr double kTurn = 30;

  void on_create() override;
  void on_step() override;
};

}  // namespace pelko
