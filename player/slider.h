// The slide: Down on the edge of a slope carries the player down it, keeps him
// safe while it lasts and knocks out the enemies it runs into.
#pragma once
#include "engine/instance.h"

namespace pelko {

class slider : public pk::Instance {
  PK_KIND(slider, pk::Instance)

 public:
  enum : int { dust_slot = 0 };
  static constexpr int kDust = 8;
  static constexpr double kPush = 0.1, kTop = 3, kFriction = 0.1, kStop = 0.05;
  double hitpoint = 0;  // the combo scale of its defeats

  void on_create() override;
  void on_destroy() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override {}
  void fields(pk::Fields& f) const override { PK_FIELDS(f, hitpoint, direct); }
  static void contacts(pk::ContactTable& t);

 private:
  void touch_enemy(pk::Instance& e);
  bool slope_in(double x1, double y1, double x2, double y2) const;
  void look_of_form();
};

}  // namespace pelko
