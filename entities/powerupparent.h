// The item base: a physics entity that turns only at solid walls, munchers
// and the one-way gates (blocks and resting shells let items pass), and is
// drawn with its drop shadow and never mirrored.
#pragma once
#include <string>
#include <vector>

#include "entities/physicsparent.h"

namespace pelko {

class powerupparent : public physicsparent {
  PK_KIND(powerupparent, physicsparent)

 public:
  void on_user(int n) override;
  void on_draw() override { draw_item(); }

  // User handler 3 of the items.
  void item_wall_turn();
  // Drop shadow, then the picture at the rounded position.
  void draw_item();
};

// The chaser and its first three bosses, which the healing items wear down.
std::vector<const pk::KindDesc*> healing_targets();
// Takes `amount` off a chaser's health.
void wear_chaser(pk::Instance& chaser, double amount);
// Names `fn` as the contact with each of the healing targets.
template <class K>
void on_chasers(pk::ContactTable& t, void (K::*fn)(pk::Instance&)) {
  for (const pk::KindDesc* k : healing_targets())
    t.set(k, [fn](pk::Instance& s, pk::Instance& o) { (static_cast<K&>(s).*fn)(o); });
}

// An item touching the player heals him: 0.002 hearts a frame below 5.
void heal_player();
inline constexpr double kHealPerFrame = 0.002, kHealBelow = 5;
// A number as the game writes it over things: a whole number as it is,
// anything else with two decimals ("9.90").
std::string number_text(double v);
// Slows a horizontal speed by 0.1 towards a stop (0 once below 0.1).
double slow_down(double hspeed);

}  // namespace pelko
