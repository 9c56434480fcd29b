#include "game/register.h"

#include "resources/advert_controller.h"
#include "resources/mercader.h"
#include "resources/recurssos.h"
#include "resources/stations.h"

namespace pelko {

void register_resources_kinds() {
  add_kinds({
      &recurssos::desc(),
      &advert_controller::desc(),
      &station::desc(),
      &mago::desc(),
      &up_ataque::desc(),
      &up_lenar::desc(),
      &up_watch_video::desc(),
      &mercader::desc(),
      &arrow_base::desc(),
      &flecha_lenar::desc(),
      &flecha_atacar::desc(),
      &flecha::desc(),
  });
}

}  // namespace pelko
