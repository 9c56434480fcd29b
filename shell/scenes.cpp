/*
 * Creates instances for scene flow: the side-wipe with its goal, and kinds by name that may not be
 * registered.
 */
#include "shell/scenes.h"

#include <cstdio>
#include <set>

#include "engine/kind.h"
#include "engine/world.h"
#include "game/globals.h"
#include "shell/sidefade.h"

namespace pelko {

void start_sidefade(pk::World& w, const std::string& goal) {
  // Setting the goal after creation is soon enough, because the wipe reads it only in on_draw.
  if (sidefade* f = w.create<sidefade>(0, 0)) f->goal = goal;
}

pk::Instance* place(pk::World& w, const char* kind, double x, double y) {
  if (pk::KindRegistry::get().by_name(kind)) return w.create(kind, x, y);
  static std::set<std::string> warned;
  if (warned.insert(kind).second)
    std::fprintf(stderr, "pelko: there is no kind \"%s\" yet; scenes go on without it\n", kind);
  return nullptr;
}

}  // namespace pelko
