// The reserve item dropped from the top of the screen: the item held in
// reserve falls slowly down the middle of the view, blinking, through
// everything; the player who catches it gets the item itself, and one that
// nobody catches falls out of the view and is gone.
#pragma once
#include "engine/instance.h"

namespace pelko {

class reserveitem : public pk::Instance {
  PK_KIND(reserveitem, pk::Instance)

 public:
  static constexpr double kFall = 1;         // pixels a frame down the view
  static constexpr double kColumn = 184;     // its x in the view
  static constexpr int kBlink = 4;           // frames shown, then hidden

  double code = 0;    // the contents code of the item it holds
  double fallen = 8;  // how far down the view it is
  double ticks = 0;   // frames since it was dropped (the blink)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, code, fallen, ticks); }
  static void contacts(pk::ContactTable& t);

 private:
  void caught(pk::Instance& player);
};

}  // namespace pelko
