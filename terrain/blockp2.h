// The resource block: every hit from below gives a smile and maybe materials;
// the sixth hit breaks it.
#pragma once
#include "terrain/blockparent.h"

namespace pelko {

class blockp2 : public blockparent {
  PK_KIND(blockp2, blockparent)

 public:
  static void contacts(pk::ContactTable& t);
  void hit_by_player(pk::Instance& other);

 protected:
  const char* picture() const override { return "spr_blockp2"; }
};

}  // namespace pelko
