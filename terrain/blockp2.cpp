#include "terrain/blockp2.h"

#include "engine/world.h"
#include "entities/pickups.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"

namespace pelko {

PK_DEFINE_KIND(blockp2)

void blockp2::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&blockp2::hit_by_player);
}

namespace {
struct Material {
  const pk::KindDesc* kind;
  double chance, ox, oy;
};
// Rarer materials sit further left so that a lucky hit does not stack them.
const Material kMaterials[] = {
    {&piedra::desc(), 0.5, 16, -8},       {&hierro::desc(), 0.2, 8, -8},         {&acero::desc(), 0.1, -8, -8},
    {&oro::desc(), 0.05, -8, -8},         {&diama::desc(), 0.03, -16, -8},       {&rubi::desc(), 0.01, -24, -8},
    {&fuego_rojo::desc(), 0.005, -8, -8}, {&fuego_azul::desc(), 0.002, -16, -9}, {&fuego_verde::desc(), 0.001, -32, -8},
};
}  // namespace

void blockp2::hit_by_player(pk::Instance& other) {
  if (other.vspeed < 0) {
    other.vspeed = 2;  // pushed back down: one hit per jump
    vida -= 1;
    world->create<smile>(x, y);
    for (const Material& m : kMaterials) {
      // Every material rolls, whether or not its pickup exists in this build,
      // so the same seed gives the same drops everywhere.
      bool lucky = world->rng.unit() < m.chance;
      if (!lucky) continue;
      if (pk::Instance* i = world->create(*m.kind, x + m.ox, y + m.oy)) i->depth = depth;
    }
    if (vida < 0) alarm[2] = 1;
  }
  touch_player(other);
}

}  // namespace pelko
