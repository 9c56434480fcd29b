// Short effects of the items, with no say in the game: the cap-smoke puff,
// the cap figure, the form-change sparkles and the rotten-hit marker. Each
// plays its animation and goes.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

// The puff where a cap was put on.
class smoke_cap : public pk::Instance {
  PK_KIND(smoke_cap, pk::Instance)

 public:
  void on_create() override;
  void on_animation_end() override { destroy(); }
};

// The cap that flips over onto the player's head; it follows the player.
class cap_pelko : public pk::Instance {
  PK_KIND(cap_pelko, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
  void on_animation_end() override;

 private:
  int turns_ = 0;
};

// Sparkles closing in on the player as his form changes.
class pelko_transform2 : public pk::Instance {
  PK_KIND(pelko_transform2, pk::Instance)

 public:
  double powerup = 0;    // the form the change shows
  double cap = 0;        // 1 when the change brings the cap
  std::string picture;   // the item that started it

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_animation_end() override { destroy(); }
  void fields(pk::Fields& f) const override { PK_FIELDS(f, powerup, cap, picture); }
};

// The sickly face that bobs up over a player a rotten mushroom hit.
class rotten_signal : public pk::Instance {
  PK_KIND(rotten_signal, pk::Instance)

 public:
  enum : int { slot_end = 0 };
  static constexpr int kLife = 48;
  void on_create() override;
  void on_timer(int slot) override;
};

}  // namespace pelko
