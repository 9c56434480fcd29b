// The ghosts. `wispel` drifts after the player only while he has his back to
// it; `wispelO` always chases and does no harm. Both float through terrain.
#pragma once
#include "entities/enemyparent.h"

namespace pelko {

class wispel : public enemyparent {
  PK_KIND(wispel, enemyparent)

 public:
  enum : int { motion = 8 };
  double movenow = 0;     // 1: the player looks away, so it may move
  double accel = 0.025;   // this frame's acceleration
  static constexpr double kAccel = 0.025, kTop = 0.75, kSlow = 0.025;
  static constexpr double kHeath = 1;  // a kicked shell knocks a ghost out at once

  void on_create() override;
  void on_step() override;
  void on_user(int n) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

 protected:
  virtual bool may_move() const { return movenow == 1; }
  virtual double base_accel() const { return kAccel; }
  virtual double top_speed() const { return kTop; }
  void ghost_motion();
  void defeat();
};

class wispelO : public wispel {
  PK_KIND(wispelO, wispel)

 public:
  static constexpr double kAccelO = 0.2, kFirst = 4, kTopO = 2;
  void on_create() override;
  static void contacts(pk::ContactTable& t);

 protected:
  bool may_move() const override { return true; }
  double base_accel() const override { return kAccelO; }
  double top_speed() const override { return kTopO; }
};

}  // namespace pelko
