// The invisible cell that makes a plant something to stand on and spikes a
// wall: 1 px right of and below its owner, 0.9 of a cell in size, moved with
// its owner and removed with it.
#pragma once
#include "engine/instance.h"

namespace pelko {

class Companion {
 public:
  // Makes the companion of family `fam` (a concrete terrain kind) for `owner`.
  void make(pk::Instance& owner, const pk::KindDesc& fam);
  void move_to(pk::Instance& owner, double x, double y);
  void remove(pk::Instance& owner);
  // Out of the way while the owner runs its own terrain tests, which must not
  // find the owner's own companion.
  void stand_aside(pk::Instance& owner);
  int id() const { return id_; }

 private:
  int id_ = 0;
};

}  // namespace pelko
