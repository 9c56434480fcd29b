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
  static constexpr double kFall = 0.2;  // its gravity off the ground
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
  static constexpr double kFall = 0.25;  // its gravity off the ground
  double stopped = 0;
  void on_create() override;
  void on_step() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, stopped); }
};

// The puff in which an enemy or item vanishes when the course is cleared.
class detroy_enemy : public pk::Instance {
  PK_KIND(detroy_enemy, pk::Instance)

 public:
  void on_create() override;
  void on_animation_end() override { destroy(); }
};

// The goal post. The player who runs through it while the level is played
// clears the course: he is replaced by the walk-off figure of the game's
// style (the orlan figure counts the clock into the score; the goal post
// does it for the vetra one), and once the figure has posed the level ends
// as the goal card would end it (back to editing after a test play, the
// cleared screen elsewhere).
class scoregoal : public pk::Instance {
  PK_KIND(scoregoal, pk::Instance)

 public:
  enum : int { wave = 0, tally = 3, end_level = 4 };  // timer slots
  static constexpr int kWave = 12;   // frames a pennant frame shows
  static constexpr int kEnd = 500;   // frames from the crossing to the end
  static constexpr int kVetraTally = 60;
  double crossed = 0;                // 1 once the player went through
  double ready = 0, ready2 = 0;      // the tally's sound state (vetra style)

  void on_create() override;
  void on_timer(int slot) override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, crossed, ready, ready2); }
  static void contacts(pk::ContactTable& t);

 private:
  void touch_player(pk::Instance& p);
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
