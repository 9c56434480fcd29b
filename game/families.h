// The families every subsystem tests against or talks to.
//
// Terrain families have no behaviour of their own: tests against them find
// every kind built on them. Every solid is also a platform top (`solidtop`).
//
// `playerparent`, `levelparent` and `controllerparent` are what other kinds
// may read or ask of the player (`pelko`, player/), the level manager
// (`levelmanager`, level/) and the persistent controller (`persistent`,
// shell/), so that folders below those can talk to them by type.
#pragma once
#include "engine/instance.h"

namespace pk {
class Assets;
struct Sprite;
}  // namespace pk

namespace pelko {

class solidtop : public pk::Instance {
  PK_KIND(solidtop, pk::Instance)
};

// A full wall cell. A bare `solid` (the blocks' companions) is an invisible
// 16 x 16 cell; kinds built on it bring their own picture.
class solid : public solidtop {
  PK_KIND(solid, solidtop)

 public:
  void on_create() override;
  // A bare cell has no handlers to run; kinds built on it say for themselves.
  bool at_rest() const override { return &kind() == &solid::desc(); }
};

class slopeparent : public pk::Instance {
  PK_KIND(slopeparent, pk::Instance)
};
class climb : public pk::Instance {
  PK_KIND(climb, pk::Instance)
};
class slippery : public pk::Instance {
  PK_KIND(slippery, pk::Instance)
};

// One-way gates: `onewaygate_left` stops motion to the right, `onewaygate_right`
// motion to the left, `onewaygate_bottom` upward motion; the entities' own
// physics does the tests. `onewaygate_top` keeps its platform top in `mytop`.
class onewaygate_left : public pk::Instance {
  PK_KIND(onewaygate_left, pk::Instance)

 public:
  void on_create() override;
};
class onewaygate_right : public pk::Instance {
  PK_KIND(onewaygate_right, pk::Instance)

 public:
  void on_create() override;
};
class onewaygate_bottom : public pk::Instance {
  PK_KIND(onewaygate_bottom, pk::Instance)

 public:
  void on_create() override;
};
class onewaygate_top : public pk::Instance {
  PK_KIND(onewaygate_top, pk::Instance)

 public:
  int mytop = 0;  // its platform top
  void on_create() override;
  void on_destroy() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, mytop); }
};

// The platform top that a `onewaygate_top` holds: solid from above only, two
// cells wide, its left edge 16 px left of and 16 px above the gate's origin.
// Creates it for `gate`; its id (0 when none could be made).
int make_gate_top(pk::Instance& gate);
// Removes the platform top `id`, even while it is switched off.
void remove_gate_top(pk::World& w, int id);

// An invisible full 16 x 16 cell, the shape of a bare `solid`.
const pk::Sprite* terrain_cell_mask(pk::Assets& a);

// The player as others see it.
class playerparent : public pk::Instance {
  PK_KIND(playerparent, pk::Instance)

 public:
  // User handlers (others run `hurt`, `bounce` and `mercy`).
  enum : int {
    hurt = 0,
    bounce = 1,
    move_ground = 2,
    move_swim = 3,
    move_climb = 4,
    wall_cling = 5,
    mercy = 6,
    kick_pose = 7,
  };

  double state = 0;  // 0 standing, 1 on the ground moving, 2 in the air, 3 climbing, 4 on a wall
  double stompstyle = 0;       // 1 during a spin jump
  double disablecontrols = 0;  // 1 while the keys do nothing
  double holding = 0;          // 0 nothing, 2 holding in front (1 carrying, 3 riding)
  double isduck = 0, isduckhold = 0;  // ducking; ducking while holding
  double turning = 0;          // 1 while turning round with something in his hands
  double invincible = 0;       // 1 mercy time, -1 star
};

// The persistent controller (`persistent`, shell/) as others see it.
class controllerparent : public pk::Instance {
  PK_KIND(controllerparent, pk::Instance)

 public:
  // User handlers of the on-screen keys.
  enum : int { add_direction_keys = 2, add_action_keys = 3, remove_direction_keys = 4,
               remove_action_keys = 5 };
  // Timer slots.
  enum : int { t_switch_alert = 6 };

  double modo_android = 0;  // 1 on a touch device (or with --touch)
  double showfps = 0;       // 1: the frame-rate line (and other developer displays) show
  double done = 0;          // progress of the black fade, 0..1

  // The restart of a level after a death (the shell sets it): the level
  // again, or the game-over screen when no life is left outside saved-level
  // play.
  static inline void (*restart_level)(pk::World& w) = nullptr;

  // Calls off the pending switch alert.
  void cancel_switch_alert() { alarm[t_switch_alert] = -1; }
};

// The level manager as others see it.
class levelparent : public pk::Instance {
  PK_KIND(levelparent, pk::Instance)

 public:
  double editor = 0;   // 1 while editing, 0 while playing
  double barrier = 1;  // 1 during the first 3 frames
  double pmeter = 0;   // 0..7; 6 and 7 mean full (they alternate to blink)
  double nopause = 0;  // 1: every level kind kept active

  // User handlers others run on the manager and its timer slots.
  enum : int { stop_music = 3, hurry_jingle = 5 };
  enum : int { t_music = 0, t_clock = 2, t_switch_end = 10 };

  // Camera-relative region kept awake every frame.
  static constexpr double wake_left = 32, wake_top = 32, wake_w = 484, wake_h = 416;
  double switchon = 0;  // 1 while the timed switch runs

  // Stops the level's music (the star's music takes over).
  virtual void stop_level_music() {}
};

}  // namespace pelko
