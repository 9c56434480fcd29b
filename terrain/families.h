// Terrain families with no behaviour of their own: tests against them find
// every kind built on them. Every solid is also a platform top (`solidtop`).
#pragma once
#include "engine/instance.h"

namespace pelko {

class solidtop : public pk::Instance {
  PK_KIND(solidtop, pk::Instance)
};
class solid : public solidtop {
  PK_KIND(solid, solidtop)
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

}  // namespace pelko
