// One-way gates: `onewaygate_left` stops what moves right into it,
// `onewaygate_right` what moves left (the physics base does the tests);
// `onewaygate_top` holds a two-cell platform top above itself.
#pragma once
#include "engine/instance.h"

namespace pelko {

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

class onewaygate_top : public pk::Instance {
  PK_KIND(onewaygate_top, pk::Instance)

 public:
  int mytop = 0;  // its platform top
  void on_create() override;
  void on_destroy() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, mytop); }
};

}  // namespace pelko
