// The building panel's refresh, made when Enter is pressed in play. The
// background card it stands for shows only while nobody plays, and the
// player who pressed Enter is playing, so it has nothing to show: it goes at
// once and leaves nothing behind (Enter itself opens the pause menu).
#pragma once
#include "engine/instance.h"

namespace pelko {

class panelx : public pk::Instance {
  PK_KIND(panelx, pk::Instance)

 public:
  void on_create() override { visible = false; }
  void on_step() override { destroy(); }
};

}  // namespace pelko
