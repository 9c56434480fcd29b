/*
 * Registers the terrain, player, level and controller families and sets up the bare wall cell and
 * the one-way gates as they are created. The top gate also owns a second instance: its creation
 * stores that platform's id in `mytop`, and its destruction removes the platform through the same
 * id.
 */
#include "game/families.h"

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/world.h"

namespace pelko {

PK_DEFINE_KIND(solidtop)
PK_DEFINE_KIND(solid)
PK_DEFINE_KIND(slopeparent)
PK_DEFINE_KIND(climb)
PK_DEFINE_KIND(slippery)
PK_DEFINE_KIND(onewaygate_left)
PK_DEFINE_KIND(onewaygate_right)
PK_DEFINE_KIND(onewaygate_bottom)
PK_DEFINE_KIND(onewaygate_top)
PK_DEFINE_ABSTRACT_KIND(playerparent)
PK_DEFINE_ABSTRACT_KIND(levelparent)
PK_DEFINE_ABSTRACT_KIND(controllerparent)

void solid::on_create() {
  // A derived kind that runs this handler fails the exact-kind test and keeps its own picture and
  // visibility.
  if (kind().make && &kind() == &solid::desc()) {
    sprite_index = terrain_cell_mask(world->assets);
    visible = false;
  }
}

void onewaygate_left::on_create() {
  set_sprite("spr_onewaygate_left");
  image_speed = 0.15;
}
void onewaygate_right::on_create() {
  set_sprite("spr_onewaygate_right");
  image_speed = 0.1;
}
void onewaygate_bottom::on_create() {
  set_sprite("spr_onewaygate_bottom");
  image_speed = 0.1;
}
void onewaygate_top::on_create() {
  set_sprite("spr_onewaygate_top");
  image_speed = 0.1;
  mytop = make_gate_top(*this);
}

void onewaygate_top::on_destroy() { remove_gate_top(*world, mytop); }

int make_gate_top(pk::Instance& gate) {
  if (!gate.world) return 0;
  pk::World& w = *gate.world;
  // A gate at (100, 100) gets its platform at (84, 84).
  solidtop* t = w.create<solidtop>(gate.x - 16, gate.y - 16);
  if (!t) return 0;
  t->mask_index = w.assets.sprite("spr_block_mask");
  t->image_xscale = 2;
  t->visible = false;
  return t->id;
}

void remove_gate_top(pk::World& w, int id) {
  if (pk::Instance* t = w.find_any(id)) t->destroy();
}

const pk::Sprite* terrain_cell_mask(pk::Assets& a) {
  constexpr const char* kName = "spr_solid_cell";
  // The first call registers the sprite under this name; later calls find it, so all bare cells
  // share one.
  if (const pk::Sprite* s = a.find_sprite(kName)) return s;
  pk::Sprite s;
  s.name = kName;
  s.w = s.h = 16;
  s.frames.emplace_back(16, 16, 0xFF000000u);
  s.build_masks();
  return a.add_sprite(std::move(s));
}

}  // namespace pelko
