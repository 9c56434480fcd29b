// The on-screen run/grab latch button: while the latch (the global `key_br`)
// is on, the throw/grab key is held for the player.
#pragma once
#include "engine/instance.h"

namespace pelko {

class key_br : public pk::Instance {
  PK_KIND(key_br, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

}  // namespace pelko
