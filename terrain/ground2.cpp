#include "terrain/ground2.h"

#include <cstdio>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/mathx.h"
#include "engine/world.h"
#include "game/context.h"
#include "entities/physicsparent.h"
#include "game/globals.h"
#include "game/store.h"
#include "terrain/ground.h"
#include "terrain/ground_sheets.h"

#include "entities/fireball.h"
#include "entities/pickups.h"
#include "game/kind.h"
#include "game/kind_refs.h"

namespace pelko {

PELKO_DEFINE_KIND(ground2, .stored = "obj_ground2")
PELKO_DEFINE_KIND(lave_draw, .stored = "obj_lave_draw")

namespace {

struct Material {
  const pk::KindDesc* kind;
  double chance;
  double dx, dy;
};

// What a mined-out underground cell may give, each rolled on its own.
const Material kMaterials[] = {
    {&piedra::desc(), 0.5, 16, 0},       {&hierro::desc(), 0.2, 8, 0},          {&acero::desc(), 0.1, -8, 0},
    {&oro::desc(), 0.05, -8, 0},         {&diama::desc(), 0.03, -16, 0},        {&rubi::desc(), 0.01, -24, 0},
    {&fuego_rojo::desc(), 0.005, -8, 0}, {&fuego_azul::desc(), 0.002, -16, -9}, {&fuego_verde::desc(), 0.001, -32, 0},
};

}  // namespace

void ground2::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&ground2::touched);
  t.on<PICO>(&ground2::touched);
}

void ground2::on_create() {
  build_ground_sheets(world->assets);
  // Dug inside the view (widened 60 px to the left) it looks like the level's
  // theme; elsewhere it keeps its own look.
  const pk::Camera& c = world->camera;
  const char* sheet = kGround2OwnSheet;
  if (x >= c.x - 60 && x <= c.x + c.w && y >= c.y && y <= c.y + c.h) {
    const char* themed = ground2_theme_sheet(world->backgrounds[0].picture);
    if (*themed) sheet = themed;
  }
  sprite_index = world->assets.sprite(sheet);
  image_speed = 0;
  depth = 0;
  // Frame by how many underground cells stand right above it.
  const pk::KindDesc& me = ground2::desc();
  if (!world->at_point(x, y - 16, me, true, this))
    image_index = 0;
  else if (!world->at_point(x, y - 32, me, true, this))
    image_index = 1;
  else if (!world->at_point(x, y - 45, me, true, this))
    image_index = 2;
  else
    image_index = 5;
}

void ground2::on_draw() {
  image_blend = ground_tint();
  draw_self();
}

void ground2::on_scene_start() {
  if (level_of(*world).in_editor()) image_index = auto_tile(*this);
}


void ground2::on_user(int n) {
  if (n == 1) mine();
}

void ground2::mine() {
  pk::Instance* p = level_of(*world).player();
  if (p)
    if (PICO* pico = world->create<PICO>(p->x, p->y + 16)) pico->depth = -11;
  if (p && box_distance(*this, *p) <= 16) vida -= 2 + 0.5 * global.lenar;
  if (vida < 0) break_up();
}

void ground2::break_up() {
  world->create<smile>(x, y);
  for (const Material& m : kMaterials)
    if (world->rng.unit() < m.chance) world->create(*m.kind, x + m.dx, y + m.dy);
  read_kill_count();
  destroy();
}

// The store's kill count, written as 0 when it has none. A store that exists
// but cannot be read is left as it is: writing it back would lose the rest.
void ground2::read_kill_count() {
  store_settle();  // changes of this frame first
  pk::Ini store;
  const std::string path = store_path();
  if (!store.open(path)) {
    std::fprintf(stderr, "pelko: cannot read \"%s\"; the kill count stays as it was\n",
                 path.c_str());
    return;
  }
  if (store.key_exists("Recursos", "smiles_kill")) {
    global.smiles_kill = store.read_real("Recursos", "smiles_kill", 0);
    return;
  }
  global.smiles_kill = 0;
  store_write("smiles_kill", 0);
}

void lave_draw::on_create() {
  set_sprite("spr_lave_draw");
  image_speed = 0.1;
  depth = 10;
}

}  // namespace pelko
