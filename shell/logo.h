// What the first scene shows while the game starts: our logo.
#pragma once
#include "engine/instance.h"

namespace pelko {

class logo : public pk::Instance {
  PK_KIND(logo, pk::Instance)

 public:
  void on_create() override;
  void on_draw() override;
};

}  // namespace pelko
