#include "terrain/blockbumper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/world.h"
#include "entities/score.h"
#include "shell/globals.h"
#include "terrain/block_brick.h"
#include "terrain/block_util.h"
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
  if (b.ready != 0) return;
  world->audio.play("snd_bump", 3);
  if (b.is<ICE>()) {
    b.ready = 1;  // one break, one sound
    b.alarm[2] = 1;
  } else {
    b.user(1);
  }
}

void blockbumper::on_end_step() {
  for (pk::Instance* e : touching_named(*this, "enemyparent")) {
    if (!alive()) return;
    if (!e->alive() || field_num(*e, "hardness", 0) >= 99) continue;
    combo_step(*world, *e, hitpoint, true);
    e->user(5);
  }
}

void combo_step(pk::World& w, pk::Instance& victim, double& attacker_hitpoint, bool sound) {
  double cx = std::round((victim.bbox_left() + victim.bbox_right()) / 2.0 - 8);
  if (score* s = w.create<score>(cx, std::round(double(victim.y))))
    s->user(int(std::min(attacker_hitpoint, 7.0)));
  if (sound) {
    int step = int(std::min(attacker_hitpoint, 6.0));
    std::string name;
    if (attacker_hitpoint >= 7)
      name = "snd_kick7";
    else if (global.apariencia == 1)
      name = "snd_step_on_enemy";
    else
      name = step == 0 ? "snd_kick" : "snd_kick" + std::to_string(step + 1);
    w.audio.play(name, 4);
  }
  attacker_hitpoint += 1;
}

}  // namespace pelko
