// The play loader of the saved-level play scene: turns the chosen level file
// into ground tiles and restore records at scene start.
#pragma once
#include "engine/instance.h"

namespace pelko {

struct LevelDoc;

class load_guardabot : public pk::Instance {
  PK_KIND(load_guardabot, pk::Instance)

 public:
  void on_create() override;
  void on_scene_start() override;
  void on_timer(int slot) override;
  void on_draw() override {}
  // Builds the level of a document into the running scene.
  void apply(const LevelDoc& doc);
};

// The level music of a background ("" when it names no theme).
const char* theme_music(const std::string& background);

}  // namespace pelko
