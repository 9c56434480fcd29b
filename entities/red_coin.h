// The red coins of the merchant's hunt: a buried coin rises out of the ground,
// the axe wears it down (with a sparkle flying off), and it counts as found
// when it goes. The arrow over the player points at the nearest one.
#pragma once
#include "engine/instance.h"

namespace pelko {

class red_coin : public pk::Instance {
  PK_KIND(red_coin, pk::Instance)

 public:
  double vida = 100;

  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, vida); }
  static void contacts(pk::ContactTable& t);

 private:
  void touch_ground(pk::Instance&) { y -= 1; }
  void touch_axe(pk::Instance&);
};

// The sparkle that flies off a red coin being mined; one at a time.
class redcoin_adorno : public pk::Instance {
  PK_KIND(redcoin_adorno, pk::Instance)

 public:
  enum : int { slot_end = 0 };
  void on_create() override;
  void on_timer(int slot) override;
};

// The pointer over the player to the nearest red coin (or, with none left,
// the nearest merchant). The merchant makes a new one every frame; each lives
// three frames.
class flecha_redcoin : public pk::Instance {
  PK_KIND(flecha_redcoin, pk::Instance)

 public:
  enum : int { slot_end = 0 };
  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
};

}  // namespace pelko
