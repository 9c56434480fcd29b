// Short-lived effects other kinds create: puffs, bursts, sparkles, bubbles
// and the explosion. Most end when their animation has played once.
#pragma once
#include "engine/instance.h"

namespace pelko {

// A puff of smoke; creators often give it another picture.
class smoke : public pk::Instance {
  PK_KIND(smoke, pk::Instance)

 public:
  void on_create() override;
  void on_animation_end() override { destroy(); }
};

// The burst of a kick or a knock.
class spinthump : public pk::Instance {
  PK_KIND(spinthump, pk::Instance)

 public:
  void on_create() override;
  void on_animation_end() override { destroy(); }
};

// The cloud of a spin-stomp, with four little stars flying out of it.
class spinsmoke : public pk::Instance {
  PK_KIND(spinsmoke, pk::Instance)

 public:
  double a = 0, b = 0;  // how far the stars have flown, across and up
  static constexpr int kStarFrames = 16;

  void on_create() override;
  void on_step() override;
  void on_animation_end() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, a, b); }

 private:
  int age_ = 0;
  bool cloud_done_ = false;
};

// A sparkle the star leaves behind.
class sparkletrail : public pk::Instance {
  PK_KIND(sparkletrail, pk::Instance)

 public:
  void on_create() override;
  void on_animation_end() override { destroy(); }
};

// Sparkles where a coin out of a block was taken.
class sparkles_coin : public pk::Instance {
  PK_KIND(sparkles_coin, pk::Instance)

 public:
  void on_create() override;
  void on_animation_end() override { destroy(); }
};

// An air bubble rising from a swimmer.
class bubble : public pk::Instance {
  PK_KIND(bubble, pk::Instance)

 public:
  static constexpr double kRise = 1;
  void on_create() override;
  void on_step() override;

 private:
  int age_ = 0;
};

// The explosion: breaks blocks, knocks out enemies in a row and hurts the
// player while the level is played.
class explosion : public pk::Instance {
  PK_KIND(explosion, pk::Instance)

 public:
  double hitpoint = 0;  // the combo scale of its defeats

  void on_create() override;
  void on_animation_end() override { destroy(); }
  void fields(pk::Fields& f) const override { PK_FIELDS(f, hitpoint); }
  static void contacts(pk::ContactTable& t);

 private:
  void touch_block(pk::Instance& b);
  void touch_enemy(pk::Instance& e);
  void touch_breakable(pk::Instance& b);
  void touch_player(pk::Instance& p);
};

}  // namespace pelko
