// The tables built from the kinds' traits (game/kind.h): registered kinds and
// the kinds of the not-yet-built list (game/kind_refs.h). Rebuilt whenever
// the registry has grown, so a kind registered later is in them too.
#pragma once
#include <vector>

#include "game/kind_refs.h"

namespace pelko {

struct ContentsRow {
  const Contents* contents;
  const char* name;          // the kind's name
  const pk::KindDesc* desc;  // the registered kind, or null for a kind not built
  const KindRef* ref;        // the not-yet-built kind, or null
  const pk::KindDesc* kind() const { return desc ? desc : ref ? ref->get() : nullptr; }
};

struct KindTables {
  std::vector<ContentsRow> contents;
  std::vector<const pk::KindDesc*> near_camera;    // act::near_camera, registered only
  std::vector<const pk::KindDesc*> kept_in_pause;  // act::kept_in_pause, registered only
  std::vector<const pk::KindDesc*> charging;       // kinds with a creation charge
  std::vector<const pk::KindDesc*> palette;        // kinds with a palette picture
};

const KindTables& tables();

}  // namespace pelko
