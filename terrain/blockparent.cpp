#include "terrain/blockparent.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"
#include "game/families.h"
#include "terrain/shard.h"

namespace pelko {

PK_DEFINE_KIND(blockparent)

void blockparent::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&blockparent::touch_player);
}

void blockparent::fields(pk::Fields& f) const {
  PK_FIELDS(f, ready, mysolid, tipo, wings, w_wings, heath, sprout, obj_generador, vida, shard);
}

void blockparent::on_create() {
  set_sprite(picture());
  image_speed = 0;
  depth = 9;
  rest_y = y;
  if (!has_companion()) return;
  // The cell itself is solid through its companion, which rides along with a
  // bump so that whatever stands on the block is lifted too.
  if (solid* s = world->create<solid>(x, y)) {
    s->mask_index = world->assets.sprite("spr_block_mask");
    s->visible = false;
    mysolid = s->id;
  }
}

void blockparent::on_destroy() {
  if (pk::Instance* s = world->find_any(mysolid)) s->destroy();
  mysolid = 0;
}

void blockparent::follow_companion() {
  if (pk::Instance* s = world->find_any(mysolid)) {
    s->x = double(x);
    s->y = double(y);
  }
}

void blockparent::update_depth() {
  if (level_of(*world).editing()) return;
  depth = vspeed == 0 ? 9 : -2;
}

void blockparent::on_step() {
  follow_companion();
  if (ready == 0 && vspeed == 0) rest_y = y;
  // A holdable thrown up into the block from below bumps it.
  if (ready == 0)
    if (const pk::KindDesc* hold = kinds::holdparent.get())
      if (pk::Instance* h = world->in_rect(bbox_left(), bbox_bottom(), bbox_right(),
                                           bbox_bottom() + 4, *hold, false, this))
        if (h->vspeed < 0 && h->bbox_top() > bbox_bottom() + h->vspeed) user(u_bump);
  update_depth();
}

void blockparent::on_end_step() { follow_companion(); }

// Still, idle, its companion on its cell, its resting height noted and its
// depth set: the step and end-step handlers have nothing left to do (what
// they look for around it, a holdable from below or a chaser, would be near).
bool blockparent::at_rest() const {
  if (level_of(*world).editing() || ready != 0 || vspeed != 0) return false;
  if (std::bit_cast<uint64_t>(rest_y) != std::bit_cast<uint64_t>(double(y))) return false;
  if (depth != still_depth()) return false;
  if (const pk::Instance* s = world->find_any(mysolid))
    if (!(s->x == x && s->y == y)) return false;
  return true;
}

void blockparent::bump() {
  ready = 1;
  vspeed = -2;
  alarm[t_bump_down] = 4;
  user(u_hit);
}

void blockparent::on_user(int n) {
  if (n == u_bump) bump();
}

void blockparent::on_timer(int slot) {
  switch (slot) {
    case t_bump_down:
      vspeed = 2;
      alarm[t_bump_end] = 4;
      break;
    case t_bump_end:
      // Back to the exact height it rose from, whatever the motion summed to.
      vspeed = 0;
      y = rest_y;
      ready = 0;
      follow_companion();
      break;
    case t_break:
      break_apart();
      break;
    default:
      break;
  }
}

void blockparent::break_apart() {
  tipo = shows(*this, "spr_block_empty") ? "spr_shard_empty" : "spr_shard";
  world->audio.play("snd_break", 5);
  double cx = x, cy = y;
  std::string pieces = tipo;
  pk::World& w = *world;
  destroy();
  shards_from_quarters(w, cx, cy, pieces);
}

void blockparent::touch_player(pk::Instance& other) {
  // A block on its way up knocks the player standing on it upwards.
  if (vspeed < 0) other.vspeed = -2;
}

void blockparent::on_draw() {
  if (!sprite_index) return;
  world->draw.sprite_ext(sprite_index, image_index, std::round(double(x)), y, image_xscale,
                         image_yscale, image_angle, image_blend, image_alpha);
}

bool wear_by_chasers(pk::Instance& block, double& heath, double per_chaser, double per_boss) {
  std::vector<pk::Instance*> hit = kinds::rumbo_chase.touching(block);
  for (pk::Instance* b : kinds::rumbo_chase_boss.touching(block))
    if (std::find(hit.begin(), hit.end(), b) == hit.end()) hit.push_back(b);
  if (hit.empty()) return false;
  for (pk::Instance* e : hit) {
    heath -= kinds::rumbo_chase_boss.is(*e) ? per_boss : per_chaser;
    e->vspeed = -4;
  }
  if (heath < 1) {
    block.destroy();
    return true;
  }
  return false;
}

}  // namespace pelko
