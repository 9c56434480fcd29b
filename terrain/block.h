// The question block: a bump releases its contents (a coin for -1, else the
// item or enemy its contents code names) and leaves it spent.
#pragma once
#include "terrain/blockparent.h"

namespace pk {
class World;
}

namespace pelko {

class block : public blockparent {
  PK_KIND(block, blockparent)

 public:
  enum : int { t_vanish = 3 };  // timer slot: a one-frame cell goes
  block() { heath = 30; }
  double one_frame = 0;  // 1: a station's platform cell that lives one frame

  // A platform cell of an upgrade station: spent from the start and gone the
  // next frame, so a station that makes one per frame keeps one per cell.
  static block* create_one_frame(pk::World& w, double x, double y);

  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;
  // A question block keeps its record's contents as well.
  void take_record(const PlacedObject& record, int record_id) override;

 protected:
  const char* picture() const override { return "spr_block"; }
  void update_depth() override { depth = -60; }
  double still_depth() const override { return -60; }
};

}  // namespace pelko
