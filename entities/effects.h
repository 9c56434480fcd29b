// Short-lived effects other kinds create: puffs, bursts, sparkles and
// bubbles. Most end when their animation has played once.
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

}  // namespace pelko
