// The pose gallery: a scene for looking at the player's art as the game draws
// it (`--scene rm_gallery`). After a lead-in of 40 frames (the scene fades
// in) it turns a page every 10 frames; a page shows one character in one form
// and look, every pose strip frame by frame.
#pragma once
#include "engine/instance.h"

namespace pelko {

class pose_gallery : public pk::Instance {
  PK_KIND(pose_gallery, pk::Instance)

 public:
  static constexpr int kLeadIn = 40, kFramesPerPage = 10;
  static constexpr int kPages = 4 * 4 * 2;  // characters x forms x looks
  int shown = 0;                            // frames since the gallery opened

  void on_step() override { ++shown; }
  void on_draw() override;
  static void contacts(pk::ContactTable&) {}
};

}  // namespace pelko
