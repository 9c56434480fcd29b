/*
 * Resolves kinds by name at run time, so code can use a kind whose class it can't include. Each
 * reference enlists itself when constructed, and its world queries go through get(), which
 * remembers the descriptor once found. While the kind is absent they answer null, zero, false or
 * an empty list instead of failing.
 */
#include "game/kind_refs.h"

#include <cstdio>

#include "engine/world.h"

namespace pelko {

namespace {
// A function-local static exists by the time the first reference is constructed, whatever order
// the globals of different source files are initialised in.
std::vector<const KindRef*>& every_ref() {
  static std::vector<const KindRef*> v;
  return v;
}
}  // namespace

KindRef::KindRef(const char* name, const KindTraits* planned) : name_(name), planned_(planned) {
  every_ref().push_back(this);
}

const pk::KindDesc* KindRef::get() const {
  // Asked every frame by many kinds: the answer is kept, and asked again only
  // while there is none and the registry has grown since.
  if (found_) return found_;
  const pk::KindRegistry& r = pk::KindRegistry::get();
  // After a failed search among 40 kinds, further calls return null without searching until the
  // count is no longer 40.
  if (registry_size_ == r.all().size()) return nullptr;
  registry_size_ = r.all().size();
  found_ = r.by_name(name_);
  return found_;
}

pk::Instance* KindRef::create(pk::World& w, double x, double y) const {
  const pk::KindDesc* k = get();
  if (!k || !k->make) {
    // Reported once per reference, so a call repeated every frame doesn't flood the error output.
    if (!told_) {
      told_ = true;
      std::fprintf(stderr, "pelko: there is no kind \"%s\" in this game; none is created\n", name_);
    }
    return nullptr;
  }
  pk::Instance* i = w.create(*k, x, y);
  // An instance can already be gone when creation returns, for example when its charge could not
  // be paid; callers then get null, not a dead instance.
  return i && i->alive() ? i : nullptr;
}

pk::Instance* KindRef::first(const pk::World& w) const {
  const pk::KindDesc* k = get();
  return k ? w.first(*k) : nullptr;
}

int KindRef::count(const pk::World& w) const {
  const pk::KindDesc* k = get();
  return k ? w.count(*k) : 0;
}

bool KindRef::is(const pk::Instance& i) const {
  const pk::KindDesc* k = get();
  return k && i.is(*k);
}

std::vector<pk::Instance*> KindRef::touching(const pk::Instance& self) const {
  const pk::KindDesc* k = get();
  if (!k || !self.world) return {};
  return self.world->place_all(self, self.x, self.y, *k);
}

pk::Instance* KindRef::in_rect(const pk::World& w, double x1, double y1, double x2, double y2,
                               bool precise, const pk::Instance* notme) const {
  const pk::KindDesc* k = get();
  return k ? w.in_rect(x1, y1, x2, y2, *k, precise, notme) : nullptr;
}

namespace kinds {

std::vector<const KindRef*> planned() {
  std::vector<const KindRef*> v;
  for (const KindRef* r : every_ref())
    if (r->planned()) v.push_back(r);
  return v;
}

std::vector<const KindRef*> named_from_below() {
  std::vector<const KindRef*> v;
  for (const KindRef* r : every_ref())
    if (!r->planned()) v.push_back(r);
  return v;
}

}  // namespace kinds

}  // namespace pelko
