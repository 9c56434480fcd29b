// The healing mushroom: walks, heals the player who touches it, wears down
// chasers that touch it and hops off a block bumped under it. It costs three
// green fires to make while creation charges are on.
#pragma once
#include "entities/powerupparent.h"
#include "game/restorable.h"

namespace pelko {

class mushrooM1 : public powerupparent, public restorable {
  PK_KIND(mushrooM1, powerupparent)

 public:
  static constexpr double kWalkSpeed = 1.1;  // given when the editor switches to play
  static constexpr double kBite = 0.02;      // times the attack level, off a chaser a frame

  void on_create() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

 private:
  void touch_player(pk::Instance&) { heal_player(); }
  void touch_chaser(pk::Instance& chaser);
  void touch_block(pk::Instance& block);
};

}  // namespace pelko
