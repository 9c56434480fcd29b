// Stand-alone breakable cells: the rock block (costs one steel) and the ice
// block (costs one wood while a saved level plays; icy to walk on). Both are
// solid cells and break on timer slot 0.
#pragma once
#include <string>

#include "game/restorable.h"
#include "game/families.h"

namespace pelko {

class block_rock : public solid, public restorable {
  PK_KIND(block_rock, solid)

 public:
  block_rock() { heath = 30; }
  double heath = 30;
  std::string shard = "spr_shard_rock";
  double w_wings = 0;

  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void fields(pk::Fields& f) const override;
  // Its step only looks for chasers on it, which would be near.
  bool at_rest() const override;

 protected:
  virtual const char* picture() const { return "spr_block_rock"; }
  virtual double boss_wear() const { return 1; }
};

class block_ice : public block_rock {
  PK_KIND(block_ice, block_rock)

 public:
  block_ice() {
    heath = 10;
    shard = "spr_shard_ice";
  }
  void on_step() override;

 protected:
  const char* picture() const override { return "spr_block_ice"; }
  double boss_wear() const override { return 3; }
};

}  // namespace pelko
