/*
 * A lookup first resolves its name with kind_named. When that gives null the name is unknown, and
 * the answer is null, false or 0 without the world being searched.
 */
#include "player/refs.h"

#include <cstdio>
#include <set>
#include <string>

namespace pelko {

pk::Instance* named_in_rect(const pk::World& w, const char* kind, double x1, double y1, double x2,
                            double y2, bool precise) {
  const pk::KindDesc* k = kind_named(kind);
  return k ? w.in_rect(x1, y1, x2, y2, *k, precise) : nullptr;
}

bool named_exists(const pk::World& w, const char* kind) {
  const pk::KindDesc* k = kind_named(kind);
  return k && w.any(*k);
}

int named_count(const pk::World& w, const char* kind) {
  const pk::KindDesc* k = kind_named(kind);
  return k ? w.count(*k) : 0;
}

}  // namespace pelko
