// The brick `ICE`: bumped by a small player, broken from below by a powered-up
// one and from above by a spin-stomp; costs one stone to create (its charge).
#pragma once
#include "terrain/blockparent.h"

namespace pelko {

class ICE : public blockparent {
  PK_KIND(ICE, blockparent)

 public:
  ICE() { heath = 20; }
  void on_step() override;

 protected:
  const char* picture() const override { return "spr_ICE"; }
  // Breaks under a falling spin-jumping player; true when it broke.
  bool spin_stomp();
};

}  // namespace pelko
