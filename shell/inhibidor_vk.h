// Invisible marker over the on-screen direction pad: the editor and building
// cursors ignore presses on it, so steering the player places nothing.
#pragma once
#include "engine/instance.h"

namespace pelko {

class inhibidor_vk : public pk::Instance {
  PK_KIND(inhibidor_vk, pk::Instance)

 public:
  void on_create() override;
  void on_begin_step() override;
  void on_draw() override {}

 private:
  void follow_camera();
};

}  // namespace pelko
