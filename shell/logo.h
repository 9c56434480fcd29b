// What the first scene shows while the game starts: our logo.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class logo : public pk::Instance {
  PK_KIND(logo, pk::Instance)

 public:
  void on_create() override;
  void on_draw() override;
};

// A plain title until the main menu stands in `rm_title`: the logo and
// "Press Enter", which plays the level given at start or opens the editor.
class title_simple : public pk::Instance {
  PK_KIND(title_simple, pk::Instance)

 public:
  double blink = 0;
  std::string level;  // what Enter plays; "" goes to the editor
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, blink, level); }
};

// Copies the shipped sample level into the working folder (`folder` ends
// with a separator); false when there is none or it cannot be written.
bool install_sample_level(const std::string& assets_dir, const std::string& folder);

}  // namespace pelko
