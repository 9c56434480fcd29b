// The shared movement of entities: gravity, landing, walls, slopes, gates.
// Step: water flag, then user handler 3 (wall turn), then 4 (vertical step).
// A kind replaces either routine by handling that number in its own on_user.
#pragma once
#include <initializer_list>

#include "engine/instance.h"

namespace pelko {

class physicsparent : public pk::Instance {
  PK_KIND(physicsparent, pk::Instance)

 public:
  double swimming = 0;  // 1 in an underwater scene

  static constexpr double kGravityAir = 0.2, kFallAir = 4;
  static constexpr double kGravityWater = 0.1, kFallWater = 0.4;
  static constexpr double kSnapWindow = 5;
  static constexpr double kPopSpeed = -3;

  void on_step() override;
  void on_user(int n) override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, swimming); }
  static void contacts(pk::ContactTable& t);

  // The base step: water flag, then handlers 3 and 4.
  void physics_step();
  // 1 when the scene's first background is the underwater theme's.
  double water_flag() const;

  // The base routines; kinds with their own handler 3 or 4 may reuse parts.
  void wall_turn();
  void vertical_step();

  using Families = std::initializer_list<const pk::KindDesc*>;
  // Box test against the strip just ahead of the box in the direction of
  // the horizontal speed, leaving out the bottom 4 rows.
  bool wall_ahead(Families moving_right, Families moving_left) const;
  // Moves 1 px at a time away from `fam` while it lies on the right (side > 0)
  // or left (side < 0) edge column, rows top + 4 to bottom - 4 (exact test).
  void push_out(const pk::KindDesc* fam, int side);
  // The height at which the box's bottom row lies right above a support's top.
  double snapped_y(double support_y) const;
  // What a fall lands on: a top within this frame's fall (from the feet down
  // by the vertical speed) that was at most kSnapWindow px above the feet
  // last frame. Null when there is none.
  pk::Instance* landing_support() const;
  // Standing: a top under the feet that the box has not already sunk into by
  // 4 rows or more, or a slope under the feet.
  bool on_ground() const;

  void touch_solid(pk::Instance&) {}

 private:
  void touch_block(pk::Instance& other);
  bool any_in(double l, double t, double r, double b, Families fams, bool precise) const;
};

}  // namespace pelko
