/*
 * Collects the ids of one family's instances as they are created and looks them up again on each
 * request.
 */
#include "editor/watch.h"

namespace pelko {

void Watch::update(const pk::World& w) {
  if (world_ != &w) {
    world_ = &w;
    // Ids belong to one world, so another world starts the list afresh.
    ids_.clear();
    seen_ = 0;
  }
  if (!family_) return;
  if (w.next_id() != seen_) {
    for (pk::Instance* i : w.created_since(seen_))
      if (i->is(*family_)) ids_.push_back(i->id);
    seen_ = w.next_id();
  }
}

const std::vector<pk::Instance*>& Watch::active(const pk::World& w) {
  update(w);
  active_.clear();
  size_t keep = 0;
  for (int id : ids_) {
    // An inactive instance keeps its id but is not returned. Ids close up in place: 4, 7, 9 with 7
    // gone becomes 4, 9.
    if (!w.find_any(id)) continue;  // gone for good
    ids_[keep++] = id;
    if (pk::Instance* i = w.find(id)) active_.push_back(i);
  }
  ids_.resize(keep);
  return active_;
}

pk::Instance* Watch::first(const pk::World& w) {
  update(w);
  for (int id : ids_)
    if (pk::Instance* i = w.find(id)) return i;
  return nullptr;
}

}  // namespace pelko
