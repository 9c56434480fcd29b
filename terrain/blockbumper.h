// A short-lived probe (two frames) that kicked shells and attacks leave where
// they hit: it bumps or breaks the block there and knocks enemies over.
#pragma once
#include "engine/instance.h"

namespace pelko {

class blockbumper : public pk::Instance {
  PK_KIND(blockbumper, pk::Instance)

 public:
  static constexpr int draw_reach = 0;  // it draws nothing
  double hitpoint = 0;  // combo count of this probe's hits

  void on_create() override;
  void on_timer(int slot) override;
  void on_end_step() override;
  void on_draw() override {}
  void fields(pk::Fields& f) const override { PK_FIELDS(f, hitpoint); }
  static void contacts(pk::ContactTable& t);
  void touch_block(pk::Instance& other);
};

}  // namespace pelko
