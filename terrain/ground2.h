// Underground tiles left by digging, mined for materials, and the lava pool
// dropped somewhere in a freshly dug shaft.
#pragma once
#include "engine/instance.h"
#include "game/families.h"

namespace pelko {

class ground2 : public solid {
  PK_KIND(ground2, solid)

 public:
  double vida = 100;  // durability against mining

  void on_create() override;
  void on_scene_start() override;
  void on_draw() override;
  enum : int { mined = 1 };  // user handler: mined by the player
  void on_user(int n) override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, vida); }
  static void contacts(pk::ContactTable& t);

  void mine();

 private:
  void touched(pk::Instance&) { image_index = 0; }
  void break_up();
  void read_kill_count();
};

class lave_draw : public pk::Instance {
  PK_KIND(lave_draw, pk::Instance)

 public:
  double heath = 0;
  void on_create() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, heath); }
};

}  // namespace pelko
