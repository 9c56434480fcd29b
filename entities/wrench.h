// The wrench: a tool lying in the level. The player who picks it up is
// mended: his hearts come back to his full health at once.
#pragma once
#include "entities/powerupparent.h"

namespace pelko {

class wrench : public powerupparent {
  PK_KIND(wrench, powerupparent)

 public:
  void on_create() override;
  static void contacts(pk::ContactTable& t);

 private:
  void touch_player(pk::Instance& p);
};

}  // namespace pelko
