/*
 * Hands the shell's five kinds to the game layer through add_kinds and points the restart_level
 * hook at restart.
 */
#include "game/register.h"
#include "shell/inhibidor_vk.h"
#include "shell/key_br.h"
#include "shell/logo.h"
#include "shell/persistent.h"
#include "shell/sidefade.h"

#include "shell/scenes.h"

namespace pelko {

void register_shell_kinds() {
  controllerparent::restart_level = &restart;
  add_kinds({
      &persistent::desc(),
      &sidefade::desc(),
      &key_br::desc(),
      &inhibidor_vk::desc(),
      &logo::desc(),
  });
}

}  // namespace pelko
