#include "terrain/blockp2.h"

#include "engine/world.h"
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
  const KindRef* kind;
  double chance, ox, oy;
};
// Rarer materials sit further left so that a lucky hit does not stack them.
const Material kMaterials[] = {
    {&kinds::piedra, 0.5, 16, -8},       {&kinds::hierro, 0.2, 8, -8},         {&kinds::acero, 0.1, -8, -8},
    {&kinds::oro, 0.05, -8, -8},         {&kinds::diama, 0.03, -16, -8},       {&kinds::rubi, 0.01, -24, -8},
    {&kinds::fuego_rojo, 0.005, -8, -8}, {&kinds::fuego_azul, 0.002, -16, -9}, {&kinds::fuego_verde, 0.001, -32, -8},
};
}  // namespace

void blockp2::hit_by_player(pk::Instance& other) {
  if (other.vspeed < 0) {
    other.vspeed = 2;  // pushed back down: one hit per jump
    vida -= 1;
    kinds::smile.create(*world, x, y);
    for (const Material& m : kMaterials) {
      // Every material rolls, whether or not its pickup exists in this build,
      // so the same seed gives the same drops everywhere.
      bool lucky = world->rng.unit() < m.chance;
      if (!lucky) continue;
      if (pk::Instance* i = m.kind->create(*world, x + m.ox, y + m.oy)) i->depth = depth;
    }
    if (vida < 0) alarm[2] = 1;
  }
  touch_player(other);
}

}  // namespace pelko
