// The enemy base: walking start-up, pushing apart from other enemies, turning
// at walls, facing, the stomp-or-hurt contact with the player and the hit from
// a block bumped from below. Kinds replace the hit handler (user 0) with their
// own defeat, which usually leaves a spinning corpse.
#pragma once
#include "entities/physicsparent.h"

namespace pelko {

class enemy_dead;

class enemyparent : public physicsparent {
  PK_KIND(enemyparent, physicsparent)

 public:
  enum : int { hit = 0, separate = 2, wall = 3, vstep = 4, bump = 5 };
  enum : int { walk_slot = 10 };

  double hardness = 0;  // 99 or more: blocks, probes, carried shells and the slide pass it by
  double heath = 0;     // health; the base's hit takes (1 + ataque) x 0.3
  double apilar = 0;    // stacking flags: kept for the editor, not applied in play
  double apilado = 0;

  static constexpr double kWalk = 0.5, kWalkWater = 0.3;

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_user(int n) override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);

  // Runs handler `n` on `enemy` with `hitter` as the one that caused it (the
  // throw rule of the corpse reads it). Works on any instance; only enemies
  // remember the hitter.
  static void strike(pk::Instance& enemy, pk::Instance& hitter, int n = hit);

  // The base step: water flag, separation, wall turn, vertical step, facing.
  void enemy_step();
  // Separation from other enemies and resting shells (handler 2).
  void separation();
  // The stomp-or-hurt contact, for kinds that keep it.
  void touch_player(pk::Instance& p);
  void touch_block(pk::Instance& b);

  // The horizontal speed of a corpse thrown by the current hitter.
  double throw_speed() const;
  // The instance that caused the defeat in progress: the one given to
  // strike(), or the enemy itself.
  const pk::Instance& hitter() const;
  // A corpse at (cx, cy) showing `picture` (null: this enemy's own), spinning
  // or not, thrown by the rule. Null when the corpse kind is missing.
  enemy_dead* leave_corpse(double cx, double cy, const pk::Sprite* picture, bool spin,
                           double facing = 1);
  // True once a defeat ran: later hits in the same frame do nothing more.
  bool defeated() const { return defeated_; }
  // Marks the defeat; false when it already happened.
  bool begin_defeat();

 private:
  int hitter_ = 0;
  bool defeated_ = false;
};

// Enemies switched off outside the view. Once one is well to the side of the
// region the level manager keeps awake around the camera, it switches itself
// off; the manager's region wakes it again when the camera comes near. Above
// and below the view it stays awake, so that chasers dropped in from above or
// rising from below still arrive.
class deactenemyparent : public enemyparent {
  PK_KIND(deactenemyparent, enemyparent)

 public:
  // How far beyond the awake region's sides it keeps running.
  static constexpr double kMargin = 192;
  void on_begin_step() override;
};

// The horizontal speed the throw rule gives a corpse: along the hitter's
// motion, or away from the hitter's centre when it stands still.
double throw_rule(const pk::Instance& hitter, const pk::Instance& victim);
// Horizontal centre of the box: (left + right) / 2.
double centre_x(const pk::Instance& i);

}  // namespace pelko
