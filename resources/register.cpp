#include "engine/kind.h"
#include "resources/advert_controller.h"
#include "resources/mercader.h"
#include "resources/recurssos.h"
#include "resources/stations.h"
#include "shell/kinds.h"

namespace pelko {

void register_blocks_kinds();  // terrain/register_blocks.cpp

void register_resources_kinds() {
  auto& r = pk::KindRegistry::get();
  for (const pk::KindDesc* k :
       {&recurssos::desc(), &advert_controller::desc(), &station::desc(), &mago::desc(),
        &up_ataque::desc(), &up_lenar::desc(), &up_watch_video::desc(), &mercader::desc(),
        &arrow_base::desc(), &flecha_lenar::desc(), &flecha_atacar::desc(), &flecha::desc()})
    r.add(*k);
  register_blocks_kinds();
}

}  // namespace pelko
