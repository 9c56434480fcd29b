// Kinds of other subsystems by name, so that a kind that is not in the game
// yet is simply skipped, and the level's theme.
#pragma once
#include "engine/instance.h"
#include "engine/world.h"

namespace pelko {

// The registered kind of that name, or null.
const pk::KindDesc* kind_named(const char* name);

// A kind named in code that runs every frame, for one call site: looked up
// once, and again only while it is missing and more kinds have come.
//   static const KindRef hold{"holdparent"};  ... hold.get() ...
class KindRef {
 public:
  explicit KindRef(const char* name) : name_(name) {}
  const pk::KindDesc* get() const {
    if (!kind_ && seen_ != pk::KindRegistry::get().all().size()) {
      seen_ = pk::KindRegistry::get().all().size();
      kind_ = kind_named(name_);
    }
    return kind_;
  }

 private:
  const char* name_;
  mutable const pk::KindDesc* kind_ = nullptr;
  mutable size_t seen_ = size_t(-1);
};
// Creates an instance of a kind named at run time; null (and nothing made)
// when the kind does not exist or removed itself at once.
pk::Instance* create_named(pk::World& w, const char* name, double x, double y);
// True when the scene's first background is the named theme picture ("bg_sky").
bool theme_is(const pk::World& w, const char* picture);

}  // namespace pelko
