// The tree: chopped down with the axe for wood, it leaves a stump that grows
// back. Nothing else harms it.
#pragma once
#include "entities/enemyparent.h"

namespace pelko {

class grinder : public enemyparent {
  PK_KIND(grinder, enemyparent)

 public:
  double vida = 300;  // what the axe takes
  static constexpr double kVida = 300;
  static constexpr double kHeath = 300;  // kicked shells leave trees standing

  void on_create() override;
  void on_timer(int) override {}
  void on_step() override;
  void on_user(int) override {}
  void on_draw() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

  // The frame by the progression stage: 1 above 6, 2 above 12, 0 again above 22.
  static double stage_frame(double stage);

 private:
  void touch_axe(pk::Instance& a);
};

class grinder_talado : public pk::Instance {
  PK_KIND(grinder_talado, pk::Instance)

 public:
  double vida = 0;
  static constexpr int kRegrow = 5000;  // frames until the tree is back

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, vida); }
};

}  // namespace pelko
