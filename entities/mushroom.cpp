/*
 * Starts the growing mushroom walking once the level is no longer being edited and leaves falls
 * and wall turns to physics_step. A player's touch scores, raises the form only from 0, and ends
 * it.
 */
#include "entities/mushroom.h"

#include "engine/world.h"
#include "entities/item_effects.h"
#include "entities/score.h"
#include "game/context.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"
#include "game/sounds.h"

namespace pelko {

PELKO_DEFINE_KIND(mushroom, .stored = "obj_mushroom", .charge = {PELKO_RESOURCE(fuego_rojo), 3},
                  .activation = act::near_camera)

void mushroom::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, walking, obj_generador, wings);
}

void mushroom::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&mushroom::touch_player);
}

void mushroom::on_create() {
  set_sprite(kPicture);
  image_speed = 0.15;
}

// It sets off once the level is played, away from the player.
void mushroom::on_step() {
  const LevelContext lv = level_of(*world);
  if (walking == 0 && !lv.editing()) {
    walking = 1;
    const playerparent* p = lv.player();
    // With the player at x 100 and the mushroom at 80 it goes left at -1; level with him, or with
    // no player, it goes right. Set before physics_step, whose wall check needs the direction.
    hspeed = p && p->x > x ? -kWalk : kWalk;
  }
  physics_step();
}

void mushroom::touch_player(pk::Instance& p) {
  // Once destroyed it must not pay a second time.
  if (!alive()) return;
  if (score* s = world->create<score>(x, y)) s->user(score::points_1000);
  if (global.powerup == 0) {
    global.powerup = 1;
    if (auto* t = world->create<pelko_transform2>(p.x, p.y)) {
      t->powerup = 1;
      t->picture = kPicture;
    }
  }
  world->audio.play(snd::powerup, 5);
  destroy();
}

}  // namespace pelko
