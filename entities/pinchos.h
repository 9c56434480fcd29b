// The spikes: a wall that hurts on touch and that chasers wear down. Placing
// them while charges are on costs three smiles.
#pragma once
#include "entities/companion.h"
#include "engine/instance.h"

namespace pelko {

class pinchos : public pk::Instance {
  PK_KIND(pinchos, pk::Instance)

 public:
  double heath = 10;
  static constexpr double kCost = 3;  // smiles

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, heath); }
  static void contacts(pk::ContactTable& t);

 private:
  void touch_player(pk::Instance& p);
  void touch_chaser(pk::Instance& c);
  void touch_boss2(pk::Instance& b);
  Companion wall_;
};

}  // namespace pelko
