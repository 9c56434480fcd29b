// The biting plant: it never moves, hurts whoever touches it and can be
// stood on.
#pragma once
#include "entities/companion.h"
#include "entities/enemyparent.h"

namespace pelko {

class muncher : public enemyparent {
  PK_KIND(muncher, enemyparent)

 public:
  // Blocks, probes, carried shells and slides leave it alone; a kicked shell
  // bouncing off it a few times knocks it out.
  static constexpr double kHardness = 99, kHeath = 6;

  void on_create() override;
  void on_destroy() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_user(int n) override;
  void on_draw() override;
  static void contacts(pk::ContactTable& t);

 private:
  void touch_player_bite(pk::Instance& p);
  Companion top_;
};

}  // namespace pelko
