#include "terrain/blockp2.h"

#include "engine/world.h"
#include "player/pelko.h"
#include "terrain/block_util.h"

namespace pelko {

PK_DEFINE_KIND(blockp2)

void blockp2::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<pelko>(&blockp2::hit_by_player);
}

namespace {
struct Material {
  const char* kind;
  double chance, ox, oy;
};
// Rarer materials sit further left so that a lucky hit does not stack them.
constexpr Material kMaterials[] = {
    {"piedra", 0.5, 16, -8},       {"hierro", 0.2, 8, -8},         {"acero", 0.1, -8, -8},
    {"oro", 0.05, -8, -8},         {"diama", 0.03, -16, -8},       {"rubi", 0.01, -24, -8},
    {"fuego_rojo", 0.005, -8, -8}, {"fuego_azul", 0.002, -16, -9}, {"fuego_verde", 0.001, -32, -8},
};
}  // namespace

void blockp2::hit_by_player(pk::Instance& other) {
  if (other.vspeed < 0) {
    other.vspeed = 2;  // pushed back down: one hit per jump
    vida -= 1;
    blk::create_named(*world, "smile", x, y);
    for (const Material& m : kMaterials) {
      // Every material rolls, whether or not its pickup exists in this build,
      // so the same seed gives the same drops everywhere.
      bool lucky = world->rng.unit() < m.chance;
      if (!lucky) continue;
      if (pk::Instance* i = blk::create_named(*world, m.kind, x + m.ox, y + m.oy)) i->depth = depth;
    }
    if (vida < 0) alarm[2] = 1;
  }
  touch_player(other);
}

}  // namespace pelko
