// The tool swings: the axe (`hacha`) and the sword (`espada`) turn once about
// the player and vanish. What they hit reacts while it overlaps them, frame by
// frame (trees, enemies, red coins, the upgrade stations).
#pragma once
#include "engine/instance.h"

namespace pelko {

// What the two swings share; not a kind, so neither is of the other's family.
class swing : public pk::Instance {
 public:
  using Super = pk::Instance;
  static constexpr double kTurn = 20;

 protected:
  // Starts at the level's frame, facing right, with the bump sound.
  void start(const char* picture, double level);
  // Follows the player `reach` below his top and turns; gone once the angle
  // reaches a whole turn (`past` false) or passes it (`past` true).
  void turn(double reach, bool past);
};

class hacha : public swing {
  PK_KIND(hacha, swing)

 public:
  static constexpr double kReach = 16;
  void on_create() override;
  void on_step() override { turn(kReach, false); }
};

class espada : public swing {
  PK_KIND(espada, swing)

 public:
  static constexpr double kReach = 18;
  void on_create() override;
  void on_step() override { turn(kReach, true); }
};

}  // namespace pelko
