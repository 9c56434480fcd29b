// The cap (a leaf in the vetra style): rises out of its block, then sways down
// along the leaf path (up, under water and in the night sky); touched, it
// starts the cap form change.
#pragma once
#include <vector>

#include "entities/powerupparent.h"

namespace pelko {

class cap : public powerupparent {
  PK_KIND(cap, powerupparent)

 public:
  double onpath = 0;      // 1 once it follows the leaf path
  double path_speed = 0;  // 1.5 forwards, -1.5 backwards
  double path_pos = 0;    // distance travelled along the path

  enum : int { slot_sway = 0 };
  static constexpr double kPathSpeed = 1.5;

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);
  static const char* look();
  // Under water, or at night in the sky or airship themes, it drifts up.
  bool drifts_up() const;

 private:
  double path_x0_ = 0, path_y0_ = 0;  // where the current run of the path started
  double xhist_[2] = {0, 0};          // x one and two frames ago
  void touch_player(pk::Instance& p);
  void follow_path();
};

// The swaying leaf path: offsets from its start, one point every path unit.
const std::vector<std::pair<double, double>>& leaf_path();

}  // namespace pelko
