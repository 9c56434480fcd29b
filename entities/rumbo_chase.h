// The burrowing chaser and its bosses: they run after the player (or after a
// spring), hop over walls, rise through ground and ceilings from below and
// grow tougher with the progression stage.
#pragma once
#include "entities/enemyparent.h"

namespace pelko {

// What the chaser and the bosses share: the hunt and the own vertical step.
// Not a kind of its own: a contact or test against `rumbo_chase` must not
// find the bosses.
class chaser_common : public deactenemyparent {
 public:
  using Super = deactenemyparent;
  double charge = 0;         // 1 once the hunt has begun
  double random_target = 0;  // 0 hunts the player, 1 the spring
  double wings = 0;          // not 0: jumps again each time it lands

  enum : int { jump_slot = 1, charge_slot = 10 };
  static constexpr double kHuntAccel = 0.0324, kTop = 1.5, kTopWater = 1;
  static constexpr double kFarBelow = 200, kRise = 3, kJump = -6, kWingJump = -7;

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_user(int n) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

  // The target of the hunt, or null.
  pk::Instance* target() const;

 protected:
  virtual bool is_boss() const { return false; }
  void own_vertical_step();
  void hunt_step();
  // Health lost to the tools; per kind.
  virtual double axe_cost() const;
  virtual double sword_cost() const;
  virtual double fireball_cost() const;
  void touch_axe(pk::Instance& a);
  void touch_sword(pk::Instance& s);
  void touch_fireball(pk::Instance& f);
  void touch_spikes(pk::Instance& s);
  void touch_solid(pk::Instance& s);
  void touch_lava(pk::Instance& l);
};

class rumbo_chase : public chaser_common {
  PK_KIND(rumbo_chase, chaser_common)

 public:
  double look = 1;  // 1 to 4: the picture chosen by the stage at creation

  void on_create() override;
  void on_destroy() override;
  void on_user(int n) override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

  static const char* look_picture(double stage);
};

// The bosses: large fixed health, never stomped, and a reward of smiles when
// they go; a defeat may advance the progression stage.
class chase_boss : public chaser_common {
 public:
  using Super = chaser_common;
  void on_create() override;
  void on_destroy() override;
  void on_user(int n) override;
  static void contacts(pk::ContactTable& t);

  struct Traits {
    double heath;
    bool axe, axe_consumed, sword_consumed, climbs_solid;
    double stage_from, stage_to;  // stage_from < 0: always
    const char* picture;
  };
  virtual const Traits& traits() const = 0;

 protected:
  bool is_boss() const override { return true; }
  double axe_cost() const override;
  double sword_cost() const override;
  double fireball_cost() const override;
  void touch_boss_player(pk::Instance& p);
  void touch_boss_solid(pk::Instance& s);
  void touch_boss_axe(pk::Instance& a);
  void touch_boss_sword(pk::Instance& s);
  void defeat();
  bool paid_ = false;
};

#define PK_CHASE_BOSS(Name)                           \
  class Name : public chase_boss {                    \
    PK_KIND(Name, chase_boss)                         \
                                                      \
   public:                                            \
    const Traits& traits() const override;            \
    void on_create() override;                        \
  };
PK_CHASE_BOSS(rumbo_chase_boss)
PK_CHASE_BOSS(rumbo_chase_boss2)
PK_CHASE_BOSS(rumbo_chase_boss3)
PK_CHASE_BOSS(rumbo_chase_boss4)
PK_CHASE_BOSS(rumbo_chase_boss5)
PK_CHASE_BOSS(rumbo_chase_boss6)
#undef PK_CHASE_BOSS

}  // namespace pelko
