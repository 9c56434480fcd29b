// The goal ground's pieces: the sideways spring, which throws back whoever
// walks into it (the orlan walk-off figure bounces off it too), and the stop
// stone where that figure ends its walk. Level files place them; the editor
// has no card for them.
#pragma once
#include "engine/instance.h"

namespace pelko {

class spring_land : public pk::Instance {
  PK_KIND(spring_land, pk::Instance)

 public:
  enum : int { t_rest = 0 };  // timer slot: the coil springs back out
  static constexpr double kBack = 4, kUp = 2;  // the throw
  static constexpr int kRest = 12;             // frames pressed in

  void on_create() override;
  void on_timer(int slot) override;
  static void contacts(pk::ContactTable& t);

 private:
  void touch_player(pk::Instance& p);
};

class ground3 : public pk::Instance {
  PK_KIND(ground3, pk::Instance)

 public:
  void on_create() override;
};

// A second copy of `self`'s kind at the very same point goes, so that a
// layout made again over itself (a return to editing re-creates what the
// level file placed) does not double.
void replace_twin(pk::Instance& self);

}  // namespace pelko
