// The end of a level: the goal card, the three goal figures that walk the
// player off while the clock is counted into the score, the cleared banner
// and the game-over screen. Nothing in play starts the clear; the pieces are
// here because other kinds refer to them.
#pragma once
#include "engine/instance.h"
#include "entities/physicsparent.h"

namespace pelko {

// One step of the clock tally (every call counts one step): while the global
// `timer` is above 4 it adds `per_five` to the score and takes 5; from 1 to 4
// it adds `per_one` and takes 1. The first step plays the counting sound (or
// the count-end sound when no time was left); reaching 0 after counting plays
// the count-end sound once. True while time is left.
bool clock_tally(pk::World& w, double& started, double& finished, double per_five, double per_one);

class goalcard : public pk::Instance {
  PK_KIND(goalcard, pk::Instance)

 public:
  enum : int { cycle = 0, end_level = 2, tally = 3 };  // timer slots
  enum : int { jingle = 2 };                          // user handler
  double ready = 0, ready2 = 0;  // the tally's sound state
  void on_create() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void on_draw() override {}
  void fields(pk::Fields& f) const override { PK_FIELDS(f, ready, ready2); }
};

// The flag-pole goal: slides down, hops off and walks right off the level.
class goalpelko : public physicsparent {
  PK_KIND(goalpelko, physicsparent)

 public:
  enum : int { hop = 0, count = 2, leave = 3 };  // timer slots
  enum : int { stop_walking = 15 };
  double ready = 0, ready2 = 0, walking = 0, turned = 0;
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void fields(pk::Fields& f) const override;
};

// The orlan style's walk-off: the tally at 300 frames, the pose at 440.
class player_goal_orlan : public pk::Instance {
  PK_KIND(player_goal_orlan, pk::Instance)

 public:
  enum : int { pose = 2, tally = 3 };
  double ready = 0, ready2 = 0, bounce = 0, stopped = 0;
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, ready, ready2, bounce, stopped); }

 private:
  double start_x_ = 0;
};

// The vetra style's walk-off, swimming under water.
class player_goal_vetra : public pk::Instance {
  PK_KIND(player_goal_vetra, pk::Instance)

 public:
  double stopped = 0;
  void on_create() override;
  void on_step() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, stopped); }
};

class superado_bg : public pk::Instance {
  PK_KIND(superado_bg, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
  void on_animation_end() override;
};

class superado_text : public pk::Instance {
  PK_KIND(superado_text, pk::Instance)

 public:
  enum : int { to_browser = 0 };
  void on_create() override;
  void on_step() override;
  void on_animation_end() override;
  void on_timer(int slot) override;
};

class game_over : public pk::Instance {
  PK_KIND(game_over, pk::Instance)

 public:
  enum : int { leave = 0 };
  void on_create() override;
  void on_animation_end() override;
  void on_timer(int slot) override;
};

}  // namespace pelko
