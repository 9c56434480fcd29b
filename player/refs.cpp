#include "player/refs.h"

#include <cstdio>
#include <set>
#include <string>

namespace pelko {

const pk::KindDesc* kind_named(const char* name) { return pk::KindRegistry::get().by_name(name); }

pk::Instance* create_named(pk::World& w, const char* kind, double x, double y) {
  const pk::KindDesc* k = kind_named(kind);
  if (!k || !k->make) {
    static std::set<std::string> told;
    if (told.insert(kind).second)
      std::fprintf(stderr, "pelko: no kind named \"%s\" to create; skipped\n", kind);
    return nullptr;
  }
  return w.create(*k, x, y);
}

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

bool theme_is(const pk::World& w, const char* picture) {
  return w.backgrounds[0].picture == picture;
}

}  // namespace pelko
