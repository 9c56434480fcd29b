#include "shell/refs.h"

#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>

namespace pelko {

const pk::KindDesc* kind_named(const char* name) {
  // Asked every frame by many kinds, nearly always with the same literal:
  // remember the answer by the text's address (checked against the text), and
  // ask again for a kind not found once the registry has grown.
  struct Entry {
    const pk::KindDesc* kind;
    size_t kinds;
    std::string name;
  };
  static std::unordered_map<const char*, Entry> seen;
  const pk::KindRegistry& r = pk::KindRegistry::get();
  auto it = seen.find(name);
  if (it != seen.end() && it->second.name == name &&
      (it->second.kind || it->second.kinds == r.all().size()))
    return it->second.kind;
  const pk::KindDesc* k = r.by_name(name);
  seen[name] = Entry{k, r.all().size(), name};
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
