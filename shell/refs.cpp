#include "shell/refs.h"

#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>

namespace pelko {

const pk::KindDesc* kind_named(const char* name) {
  // Asked every frame by many kinds: remember the kinds found (they never go
  // away); a kind not registered yet is looked up again next time.
  static std::unordered_map<std::string, const pk::KindDesc*> found;
  auto it = found.find(name);
  if (it != found.end()) return it->second;
  const pk::KindDesc* k = pk::KindRegistry::get().by_name(name);
  if (k) found.emplace(name, k);
  return k;
}

pk::Instance* create_named(pk::World& w, const char* name, double x, double y) {
  const pk::KindDesc* k = kind_named(name);
  if (!k || !k->make) {
    static std::set<std::string> told;
    if (told.insert(name).second)
      std::fprintf(stderr, "pelko: there is no kind \"%s\" in this game; none is created\n", name);
    return nullptr;
  }
  pk::Instance* i = w.create(*k, x, y);
  return i && i->alive() ? i : nullptr;
}

bool theme_is(const pk::World& w, const char* picture) { return w.backgrounds[0].picture == picture; }

}  // namespace pelko
