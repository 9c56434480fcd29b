#include "engine/kind.h"
#include "shell/inhibidor_vk.h"
#include "shell/key_br.h"
#include "shell/kinds.h"
#include "shell/logo.h"
#include "shell/persistent.h"
#include "shell/sidefade.h"

namespace pelko {

void register_shell_kinds() {
  auto& r = pk::KindRegistry::get();
  r.add(persistent::desc());
  r.add(sidefade::desc());
  r.add(key_br::desc());
  r.add(inhibidor_vk::desc());
  r.add(logo::desc());
}

}  // namespace pelko
