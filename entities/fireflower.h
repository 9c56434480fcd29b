// The healing flower: heals the player who touches it and trades its own
// health with chasers that stand in it; it never wilts away. It costs three
// blue fires to make while creation charges are on.
#pragma once
#include "entities/powerupparent.h"
#include "game/restorable.h"

namespace pelko {

class fireflower : public powerupparent, public restorable {
  PK_KIND(fireflower, powerupparent)

 public:
  double heath = 10;

  static constexpr double kBite = 0.1;  // times the attack level, off both a frame

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

 private:
  void touch_player(pk::Instance&) { heal_player(); }
  void touch_chaser(pk::Instance& chaser);
};

}  // namespace pelko
