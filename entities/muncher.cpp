/*
 * Runs a fixed plant that hurts a touching player and carries a separate solidtop companion, top_,
 * to stand on. Each step moves the companion aside, runs the shared enemy step and puts it back;
 * then a heath of zero or less sends the hit event, which leaves a corpse and destroys the plant.
 */
#include "entities/muncher.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "game/contents.h"
#include "game/kind_refs.h"
#include "game/globals.h"
#include "game/families.h"

namespace pelko {

PELKO_DEFINE_KIND(muncher, .stored = "obj_muncher", .contents = {-61, pic::muncher},
                  .activation = act::near_camera | act::kept_in_pause)

void muncher::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&muncher::touch_player_bite);
}

void muncher::on_create() {
  enemyparent::on_create();
  set_sprite("spr_muncher");
  direct = -1;
  image_speed = 0.15;
  hardness = kHardness;
  heath = kHeath;
  depth = -10;
  // Placed on the cursor, it destroys itself and returns before top_ is made, so no platform is
  // left behind.
  if (const pk::KindDesc* c = kinds::cursor1.get())
    if (world->place_meeting(*this, x, y, *c)) {
      destroy();
      return;
    }
  top_.make(*this, solidtop::desc());
}

void muncher::on_destroy() { top_.remove(*this); }

// It never walks: the walking start passes it by.
void muncher::on_timer(int) {}

void muncher::on_step() {
  top_.stand_aside(*this);
  enemy_step();
  // The shared step may destroy it, and top_ must not be put back after that.
  if (!alive()) return;
  top_.move_to(*this, x + 1, y + 1);
  if (heath <= 0) user(hit);
}

void muncher::touch_player_bite(pk::Instance& p) { p.user(playerparent::hurt); }

void muncher::on_user(int n) {
  if (n != hit) {
    enemyparent::on_user(n);
    return;
  }
  if (!begin_defeat()) return;
  leave_corpse(x + 8, y + 8, world->assets.find_sprite("spr_muncher_dead"), true, 1);
  destroy();
}

void muncher::on_draw() {
  if (!sprite_index) return;
  world->draw.shadow(sprite_index, image_index, x, y, 1, 1, 0, global.shadows_obj);
  world->draw.sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, image_blend, image_alpha);
}

}  // namespace pelko
