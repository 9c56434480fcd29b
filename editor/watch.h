// The instances of one family, kept from the instances created since the last
// look, so that asking every frame costs what the family holds, not what the
// whole level holds.
#pragma once
#include <vector>

#include "engine/world.h"

namespace pelko {

class Watch {
 public:
  Watch() = default;
  explicit Watch(const pk::KindDesc* family) : family_(family) {}
  void set_family(const pk::KindDesc* family) { family_ = family; }
  // The active members, oldest first.
  const std::vector<pk::Instance*>& active(const pk::World& w);
  // The oldest active member; null when none.
  pk::Instance* first(const pk::World& w);

 private:
  void update(const pk::World& w);
  const pk::KindDesc* family_ = nullptr;
  const pk::World* world_ = nullptr;
  std::vector<int> ids_;
  int seen_ = 0;
  std::vector<pk::Instance*> active_;
};

// The same, for a kind named by its type.
template <class K>
class WatchOf : public Watch {
 public:
  WatchOf() : Watch(&K::desc()) {}
  K* first(const pk::World& w) { return static_cast<K*>(Watch::first(w)); }
};

}  // namespace pelko
