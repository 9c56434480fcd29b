// Things the player can pick up, carry, drop and throw, and the shells: a
// resting shell is carried or kicked; a kicked shell slides along the ground
// knocking out what it meets.
#pragma once
#include "entities/enemyparent.h"
#include "entities/physicsparent.h"

namespace pelko {

class playerparent;

// The grab test: the player holds the grab key, carries nothing, is not
// climbing or clinging, has his controls and, in the vetra style, stands up.
bool canhold(const pk::World& w);

class holdparent : public physicsparent {
  PK_KIND(holdparent, physicsparent)

 public:
  enum : int { defeat = 0, stomped = 1, release = 2, wall = 3, vstep = 4, knock = 5, flip = 7 };
  enum : int { shake_slot = 0 };
  double held = 0;    // 1 while carried
  double inwall = 0;  // 1 while stuck inside a wall after a drop or throw
  double shake = 0;   // step of the shake while carried in the spin pose

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void on_destroy() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

 protected:
  void pick_up(playerparent& p);
  void touch_player(pk::Instance& p);
  void touch_block(pk::Instance& b);
  void carry(playerparent* p);
  void let_go(playerparent& p);
  void base_release(double drop_speed);
  void held_wall_turn();
  void held_vertical_step();
  void knock_away(const pk::Instance& hitter);
  bool overlaps_solid() const;
  bool on_slope() const;
  int base_depth_ = 0;
};

// Holdable enemies: knocked out by sliding shells, the star and arrows, and by
// other holdables flying into them; a carried one knocks out what it touches.
class enemyparent_held : public holdparent {
  PK_KIND(enemyparent_held, holdparent)

 public:
  double hardness = 0;

  void on_user(int n) override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

 protected:
  void thump_at_centre(double dy);
  void hit_by_shell(pk::Instance& s);
  void hit_by_fireball(pk::Instance& f);
  void touch_held(pk::Instance& o);
  void touch_held_block(pk::Instance& b);
  void touch_enemy(pk::Instance& e);
  virtual void knocked_out();
  // The one whose touch knocked it out (the throw rule reads it), or itself.
  const pk::Instance& knock_hitter() const;
  int knock_hitter_ = 0;
};

// The resting shell of the beetle.
class shell : public enemyparent_held {
  PK_KIND(shell, enemyparent_held)

 public:
  double kickme = 0;  // 1 from four frames after creation: before, a touch does nothing

  static constexpr double kKick = 3.8, kKickWater = 2.5, kThrow = 4.5;

  void on_create() override;
  void on_begin_step() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

  // A sliding shell with this one's picture; null when it could not be made.
  pk::Instance* slide_off(double speed, int slow_after);

 private:
  void touch_shell_player(pk::Instance& p);
  void shell_release();
  void knocked_out() override;
};

// The kicked shell, sliding.
class shell_held : public enemyparent {
  PK_KIND(shell_held, enemyparent)

 public:
  double harmplayer = 0;  // 1 once it has left the player
  double last_hspeed = 0;

  enum : int { hard_slot = 0, slow_slot = 1 };
  static constexpr double kSlow = 3.3, kSlowWater = 1.5;

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_user(int n) override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

 private:
  void touch_any_enemy(pk::Instance& e);
  void touch_shell_player(pk::Instance& p);
  void slide_wall_turn();
  void slide_vertical_step();
  bool beetle_picture() const;
};

// The helmeted beetle: it turns into a resting shell the moment it appears.
class korrapod : public enemyparent {
  PK_KIND(korrapod, enemyparent)

 public:
  void on_create() override;
};

}  // namespace pelko
