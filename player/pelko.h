// The player character: reads the mapped keys, sets its own speeds, resolves
// its contacts with floors, slopes, walls and ceilings, and offers numbered
// user handlers through which enemies, items and blocks act on it.
#pragma once
#include <string>

#include "game/families.h"

namespace pelko {

class KindRef;


// `state`, `stompstyle`, `disablecontrols`, `holding` and `invincible` are on
// `playerparent`.
class pelko : public playerparent {
  PK_KIND(pelko, playerparent)

 public:
  double statedelay = 0;  // frames without support below
  double jumpnow = 0;     // 0 none, 1 rising with the key held, 2 released or falling
  double isswim = 0;
  double isslip = 0;
  double snow = 0;
  double skidnow = 0, noisy = 0;
  double iamkicking = 0;
  double netsmack = 0;
  double firing = 0;
  double isflashing = 0;
  double search_x = 8, search_y = 16;
  double tiempo_pasado = -500;
  double hspeedmax = 0;

  // Movement constants (pixels per frame, and per frame per frame).
  static constexpr double kWalkMax = 1.5, kRunMax = 3, kStarWalkMax = 2.5, kStarRunMax = 4;
  static constexpr double kAccel = 0.06, kReverseExtra = 0.075, kSlipAccel = 0.04;
  static constexpr double kSnowReverseRight = 0.01, kSnowReverseLeft = 0.04;
  static constexpr double kDecel = 0.05, kSlipDecel = 0.025, kSnowDecel = 0.005;
  static constexpr double kDuckDecel = 0.05, kSnowDuckDecel = 0.01, kOverMaxDecel = 0.025;
  static constexpr double kRiseGravity = 0.1, kFallGravity = 0.3, kMaxFall = 4;
  static constexpr double kJumpSlow = -3.85, kJumpMid = -4.05, kJumpFast = -4.5;
  static constexpr double kSpinSlow = -3.75, kSpinMid = -3.95, kSpinFast = -4.4;
  static constexpr double kStomp = -4, kStompSwim = -2, kClimbSpeed = 1, kClimbJump = -3.75;
  static constexpr double kSkidSpeed = 1.8, kFastJump = 2.8;

  void on_create() override;
  void on_destroy() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_user(int n) override;
  void on_scene_end() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

  // The jump start speed for the current horizontal speed (a table each for
  // the ordinary and the spin jump).
  double jump_speed(bool spin) const;
  // The strip the end-step chose this frame (for figures that copy the look).
  const std::string& strip() const { return strip_; }
  // Shows a picture chosen by another kind (the slide) for this frame; the
  // next pose choice starts afresh.
  void show_picture(const pk::Sprite* picture, double frame) {
    sprite_index = picture;
    image_index = frame;
    strip_.clear();
  }

 private:
  // Keys, already filtered by `disablecontrols` where the rules say so.
  bool held(double code) const;
  bool pressed(double code) const;
  bool released(double code) const;
  bool controls() const { return disablecontrols == 0; }
  bool star() const;
  levelparent* manager() const;

  void floor_state();
  void land();
  void follow_slopes();
  void walls();
  void ceilings();
  void bump_block_above();
  void duck_and_throw();
  void water();
  bool scene_bounds();  // false when the player is gone
  void chasers();
  void tools();
  void unstick();

  void move_ground();  // handler 2
  void move_swim();    // handler 3
  void move_climb();   // handler 4
  void support();      // shared by 2 and 3
  void jump(double speed, const char* sound);
  void horizontal();

  void hurt();           // handler 0
  void bounce();         // handler 1
  void mercy();          // handler 6
  void kick_pose();      // handler 7
  void throw_pickaxe();  // slot 10
  void tool_shot();      // slot 7
  void die(const KindRef& figure, double fx, double fy);

  void choose_pose();
  void use_strip(const std::string& name);
  void draw_hearts();
  void ground_probe();  // the shooting tool's aim at the nearest ground tile
  void play(const char* sound);

  std::string strip_;
  std::string look_;    // the picture that draws strip_ for the chosen character
  int standing_ = 0;    // frames spent standing still, for the breathing
  bool on_lava_ = false;
  void touch_lava(pk::Instance& lava);
};

}  // namespace pelko
