/*
 * Works as an unseen probe that passes a hit on to what it overlaps. Contact with a block breaks
 * or bumps it, the end step knocks over enemies, and timer slot 0 ends the probe.
 */
#include "terrain/blockbumper.h"

#include "engine/world.h"
#include "entities/enemyparent.h"
#include "game/context.h"
#include "game/utility.h"
#include "terrain/block_brick.h"
#include "terrain/blockparent.h"

namespace pelko {

PK_DEFINE_KIND(blockbumper)

void blockbumper::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<blockparent>(&blockbumper::touch_block);
}

void blockbumper::on_create() {
  set_sprite("spr_blockbumper");
  image_speed = 0;
  visible = false;
  hitpoint = 0;
  alarm[0] = 2;
}

void blockbumper::on_timer(int slot) {
  if (slot == 0) destroy();
}

void blockbumper::touch_block(pk::Instance& other) {
  auto& b = static_cast<blockparent&>(other);
  // The family bump sets `ready` to 1, so the probe's contact on a later frame does not start a
  // second one.
  if (b.ready != 0) return;
  world->audio.play("snd_bump", 3);
  if (b.is<ICE>()) {
    b.ready = 1;  // one break, one sound
    b.break_soon();
  } else {
    b.user(blockparent::u_bump);
  }
}

void blockbumper::on_end_step() {
  for (pk::Instance* i : world->place_all(*this, x, y, enemyparent::desc())) {
    // Tested on each pass, as a reaction to the previous enemy may have ended this probe.
    if (!alive()) return;
    auto& e = static_cast<enemyparent&>(*i);
    if (!e.alive() || e.hardness >= 99) continue;
    musicalscale(*this, e, true);
    e.user(enemyparent::bump);
  }
}

}  // namespace pelko
