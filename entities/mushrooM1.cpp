#include "entities/mushrooM1.h"

#include "engine/world.h"
#include "game/contents.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"
#include "game/kind_refs.h"

namespace pelko {

PELKO_DEFINE_KIND(mushrooM1, .stored = "obj_mushrooM1", .contents = {1, pic::mushroom},
                  .charge = {PELKO_RESOURCE(fuego_verde), 3}, .activation = act::near_camera)

void mushrooM1::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, obj_generador, wings);
}

void mushrooM1::on_create() {
  set_sprite(pic::mushroom);
  image_speed = 0.15;
}

void mushrooM1::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&mushrooM1::touch_player);
  on_chasers(t, &mushrooM1::touch_chaser);
  // Its own hop off a bumped block, in place of the physics base's pop.
  if (const pk::KindDesc* blocks = kinds::blockparent.get())
    t.set(blocks, [](pk::Instance& s, pk::Instance& o) { static_cast<mushrooM1&>(s).touch_block(o); });
}

void mushrooM1::touch_chaser(pk::Instance& chaser) { wear_chaser(chaser, kBite * global.ataque); }

// A block bumped under the mushroom throws it up and away from the block's
// middle (to the right when it stood still).
void mushrooM1::touch_block(pk::Instance& b) {
  if (!(b.vspeed < 0) || !(bbox_bottom() < b.yprevious + 5)) return;
  vspeed = -3;
  if (hspeed == 0)
    hspeed = 1;
  else if (x > b.x)
    hspeed = 1;
  else if (x < b.x)
    hspeed = -1;
}

}  // namespace pelko
