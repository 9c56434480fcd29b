// The play loader of the saved-level play scene: turns the chosen level file
// into ground tiles and restore records at scene start.
#pragma once
#include <string>
#include <vector>

#include "engine/instance.h"

namespace pk {
class World;
}

namespace pelko {

struct LevelDoc;

class load_guardabot : public pk::Instance {
  PK_KIND(load_guardabot, pk::Instance)

 public:
  void on_create() override;
  void on_scene_start() override;
  void on_timer(int slot) override;
  void on_draw() override {}
  // Builds the level of a document into the running scene. What it cannot
  // build (entries naming no kind, frames the ground picture lacks, a
  // background that does not exist) is added to `problems`.
  void apply(const LevelDoc& doc, std::vector<std::string>& problems);
};

// The ground tiles and restore records of a document, built into the running
// scene; every record is set to create its object at its next step. What
// cannot be built is added to `problems`.
void build_level_content(pk::World& w, const LevelDoc& doc, std::vector<std::string>& problems);

// The level music of a background ("" when it names no theme).
const char* theme_music(const std::string& background);

}  // namespace pelko
