// The two turrets that carry the coin names. Both throw back chasers that run
// into them, losing health for it, and turn to the next direction when
// pressed; `coin2` also fires a stationary fireball every 120 frames.
// The frame is the direction: 0 right, 1 up, 2 left, 3 down.
#pragma once
#include "engine/instance.h"
#include "game/restorable.h"

namespace pelko {

// What the two turrets share; not a kind of its own, so neither turret is a
// member of the other's family.
class turret : public pk::Instance, public restorable {
 public:
  using Super = pk::Instance;
  double heath = 10;  // what a chaser wears down

  static constexpr double kThrow = -4;

  void on_step() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, heath, obj_generador, wings); }
  static void contacts(pk::ContactTable& t);

 protected:
  void draw_turret(bool with_number);
  void touch_chaser(pk::Instance& chaser);
};

class coin : public turret {
  PK_KIND(coin, turret)

 public:
  void on_create() override;
  void on_draw() override { draw_turret(false); }
};

class coin2 : public turret {
  PK_KIND(coin2, turret)

 public:
  enum : int { slot_fire = 0 };
  static constexpr int kFirst = 10, kEvery = 120;

  void on_create() override;
  void on_timer(int slot) override;
  void on_draw() override { draw_turret(true); }

  // The stationary fireball of this frame's direction; none for a frame
  // outside 0 to 3.
  void fire();
};

}  // namespace pelko
