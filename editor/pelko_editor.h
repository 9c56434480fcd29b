// The start marker: stands where the player will start, drives the camera
// while editing, and is dragged with the pointer.
#pragma once
#include "engine/instance.h"

namespace pelko {

class pelko_editor : public pk::Instance {
  PK_KIND(pelko_editor, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

}  // namespace pelko
