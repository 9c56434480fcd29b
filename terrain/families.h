// Terrain families with no behaviour of their own: tests against them find
// every kind built on them. Every solid is also a platform top (`solidtop`).
#pragma once
#include "engine/instance.h"

namespace pelko {

class solidtop : public pk::Instance {
  PK_KIND(solidtop, pk::Instance)
};

// A full wall cell. A bare `solid` (the blocks' companions) is an invisible
// 16 x 16 cell; kinds built on it bring their own picture.
class solid : public solidtop {
  PK_KIND(solid, solidtop)

 public:
  void on_create() override;
};

class slopeparent : public pk::Instance {
  PK_KIND(slopeparent, pk::Instance)
};
class climb : public pk::Instance {
  PK_KIND(climb, pk::Instance)
};
class slippery : public pk::Instance {
  PK_KIND(slippery, pk::Instance)
};

// One-way gates: `onewaygate_left` stops motion to the right, `onewaygate_right`
// motion to the left, `onewaygate_bottom` upward motion; the entities' own
// physics does the tests. `onewaygate_top` keeps its platform top in `mytop`.
class onewaygate_left : public pk::Instance {
  PK_KIND(onewaygate_left, pk::Instance)

 public:
  void on_create() override;
};
class onewaygate_right : public pk::Instance {
  PK_KIND(onewaygate_right, pk::Instance)

 public:
  void on_create() override;
};
class onewaygate_bottom : public pk::Instance {
  PK_KIND(onewaygate_bottom, pk::Instance)

 public:
  void on_create() override;
};
class onewaygate_top : public pk::Instance {
  PK_KIND(onewaygate_top, pk::Instance)

 public:
  int mytop = 0;  // its platform top
  void on_create() override;
  void on_destroy() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, mytop); }
};

}  // namespace pelko
