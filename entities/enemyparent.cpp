/*
 * Runs the shared enemy step and routes contacts into numbered user handlers, so a derived kind
 * changes behaviour by overriding on_user. A falling player or a bumped block goes through
 * strike(), which records the hitter before it runs the handler; leave_corpse() reads that record
 * to choose the throw. begin_defeat() lets the first defeat through and refuses later ones.
 * enemy_step() runs separation, wall turn and vertical step before it takes the facing from the
 * resulting speed.
 */
#include "entities/enemyparent.h"

#include <cmath>

#include "engine/mathx.h"
#include "engine/world.h"
#include "entities/enemy_dead.h"
#include "entities/holdparent.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/globals.h"

namespace pelko {

PELKO_DEFINE_KIND(enemyparent, .activation = act::kept_in_pause)
PELKO_DEFINE_KIND(deactenemyparent, .activation = act::kept_in_pause)

double centre_x(const pk::Instance& i) { return (i.bbox_left() + i.bbox_right()) / 2.0; }

double throw_rule(const pk::Instance& hitter, const pk::Instance& victim) {
  if (hitter.hspeed > 0) return 1;
  if (hitter.hspeed < 0) return -1;
  // A standing hitter is judged by box centres: hitter at 100 and victim at 120 give 1, so the
  // victim flies right. Equal centres give 0.
  double h = centre_x(hitter), v = centre_x(victim);
  return h < v ? 1 : h > v ? -1 : 0;
}

void enemyparent::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<playerparent>(&enemyparent::touch_player);
  if (const pk::KindDesc* b = kinds::blockparent.get())
    t.set(b, [](pk::Instance& s, pk::Instance& o) { static_cast<enemyparent&>(s).touch_block(o); });
}

void enemyparent::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, hardness, heath, direct, apilar, apilado);
}

void enemyparent::on_create() { direct = -1; }

void deactenemyparent::on_begin_step() {
  // Without a manager nothing would wake it again.
  const levelparent* m = level_of(*world).level_manager();
  if (!m || m->nopause != 0) return;
  double left = world->camera.x - levelparent::wake_left;
  double right = left + levelparent::wake_w;
  if (bbox_right() < left - kMargin || bbox_left() > right + kMargin) world->set_active(this, false);
}

void enemyparent::on_timer(int slot) {
  // An enemy already moving keeps its speed; only a standing one is set walking, toward direct.
  if (slot != walk_slot || hspeed != 0) return;
  double speed = water_flag() == 1 ? kWalkWater : kWalk;
  hspeed = direct == 1 ? speed : -speed;
}

void enemyparent::enemy_step() {
  // While the level is edited the layout stands still.
  if (level_of(*world).editing()) return;
  swimming = water_flag();
  user(separate);
  user(wall);
  user(vstep);
  // One of the handlers may have destroyed it, and then the facing is left alone.
  if (!alive()) return;
  if (hspeed > 0) direct = 1;
  if (hspeed < 0) direct = -1;
}

void enemyparent::on_step() { enemy_step(); }

void enemyparent::on_user(int n) {
  switch (n) {
    case hit:
      heath -= (1 + global.ataque) * 0.3;
      break;
    case separate:
      separation();
      break;
    case bump:
      user(hit);
      break;
    default:
      Super::on_user(n);
      break;
  }
}

void enemyparent::separation() {
  double l = bbox_left(), t = bbox_top(), r = bbox_right(), b = bbox_bottom() - 4;
  auto push = [&](const pk::KindDesc* fam) {
    if (!fam) return;
    pk::Instance* o = world->in_rect(l, t, r, b, *fam, false, this);
    if (!o) return;
    double me = centre_x(*this), them = centre_x(*o);
    // Two enemies testing each other need opposite answers, so equal centres are settled by id:
    // the higher goes right, the lower left. Only the sign of hspeed changes, so a standing enemy
    // stays put.
    bool right = me > them || (me == them && id > o->id);
    hspeed = right ? std::fabs(hspeed) : -std::fabs(hspeed);
  };
  push(&enemyparent::desc());
  push(&shell::desc());
}

void enemyparent::touch_player(pk::Instance& p) {
  if (!alive()) return;
  if (p.vspeed > 0) {
    world->audio.play("snd_stomp", 5);
    p.user(playerparent::bounce);  // the stomp bounce first
    strike(*this, p, hit);
  } else {
    p.user(playerparent::hurt);
  }
}

// Standing on a block bumped from below. The block has already moved up this
// frame, so its top before the move is the one the enemy stood on.
void enemyparent::touch_block(pk::Instance& b) {
  if (hardness >= 99 || !(b.vspeed < 0) || !alive()) return;
  // The bracket is how far the block rose. Moved from y 104 to 100 with its top now at 96, it
  // gives 100: feet at 100 still count, feet at 101 do not.
  if (bbox_bottom() > b.bbox_top() + (b.yprevious - b.y)) return;
  world->audio.play("snd_kick", 5);
  if (pk::Instance* s = kinds::score.create(*world, x, y)) s->user(0);
  strike(*this, b, bump);
}

void enemyparent::strike(pk::Instance& enemy, pk::Instance& hitter, int n) {
  if (!enemy.alive()) return;
  if (enemy.is<enemyparent>()) {
    auto& e = static_cast<enemyparent&>(enemy);
    // The previous id is put back after the handler, so one strike inside another does not lose
    // the outer hitter.
    int before = e.hitter_;
    e.hitter_ = hitter.id;
    e.user(n);
    e.hitter_ = before;
  } else {
    enemy.user(n);
  }
}

const pk::Instance& enemyparent::hitter() const {
  // With id 0, or a hitter that can no longer be found, the enemy counts as its own hitter, and
  // the throw follows its own motion or is 0 at rest.
  if (hitter_ != 0)
    if (pk::Instance* h = world->find_any(hitter_)) return *h;
  return *this;
}

double enemyparent::throw_speed() const { return throw_rule(hitter(), *this); }

bool enemyparent::begin_defeat() {
  if (defeated_ || !alive()) return false;
  defeated_ = true;
  return true;
}

enemy_dead* enemyparent::leave_corpse(double cx, double cy, const pk::Sprite* picture, bool spin,
                                      double facing) {
  enemy_dead* d = world->create<enemy_dead>(cx, cy);
  if (!d) return nullptr;
  d->sprite_index = picture ? picture : sprite_index.get();
  d->image_index = picture ? 0 : image_index;
  d->girar = spin ? 1 : 0;
  d->direct = facing;
  // The hitter is known only while strike() runs the handler; a corpse left later is thrown by the
  // enemy's own motion.
  d->hspeed = throw_speed();
  return d;
}

}  // namespace pelko
