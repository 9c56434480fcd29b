/*
 * Runs short-lived effects, most of them set up by start() and ended by their animation. The
 * spin-stomp cloud has two parts, cloud and stars, and whichever finishes last destroys the
 * instance. A bubble ends by its surroundings instead. The explosion sends its contacts to
 * handlers that do nothing while a level is edited.
 */
#include "level/effects.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "entities/enemyparent.h"
#include "entities/physicsparent.h"
#include "level/utility.h"
#include "player/pelko.h"
#include "shell/globals.h"
#include "terrain/block_rock.h"
#include "terrain/blockparent.h"
#include "terrain/families.h"

namespace pelko {

PK_DEFINE_KIND(smoke)
PK_DEFINE_KIND(spinthump)
PK_DEFINE_KIND(spinsmoke)
PK_DEFINE_KIND(sparkletrail)
PK_DEFINE_KIND(sparkles_coin)
PK_DEFINE_KIND(bubble)
PK_DEFINE_KIND(explosion)

namespace {
// Effects are drawn in front of the entities they come from.
constexpr double kEffectDepth = -60;
void start(pk::Instance& i, const char* picture, double speed) {
  i.set_sprite(picture);
  i.image_index = 0;
  i.image_speed = speed;
  i.depth = kEffectDepth;
}
}  // namespace

void smoke::on_create() { start(*this, "spr_smoke", 0.3); }
void spinthump::on_create() { start(*this, "spr_spinthump", 0.35); }
void sparkletrail::on_create() { start(*this, "spr_sparkletrail", 0.25); }
void sparkles_coin::on_create() { start(*this, "spr_sparkles_coin", 0.4); }

// ---------------------------------------------------------------- spin-stomp cloud

void spinsmoke::on_create() {
  start(*this, "spr_spinsmoke", 0.3);
  world->audio.play("snd_spin_stomp", 6);
}

void spinsmoke::on_step() {
  // Sixteen steps move the stars, to 32 px across and 16 px up or down; after that the instance
  // only waits for the cloud.
  if (++age_ > kStarFrames) {
    if (cloud_done_) destroy();
    return;
  }
  a += 2;
  b += 1;
}

// The cloud has gone; the stars may still be flying.
void spinsmoke::on_animation_end() {
  cloud_done_ = true;
  // A cloud that ends at age 10 leaves the instance visible for its stars; at 16 or later nothing
  // remains to show, so it is destroyed here.
  visible = age_ < kStarFrames;
  image_speed = 0;
  if (age_ >= kStarFrames) destroy();
}

void spinsmoke::on_draw() {
  pk::Draw& d = world->draw;
  if (!cloud_done_ && sprite_index) d.sprite(sprite_index, image_index, x, y);
  if (age_ > kStarFrames) return;
  const pk::Sprite* star = world->assets.find_sprite("spr_spinsmoke_star");
  if (!star) return;
  for (double sx : {-1.0, 1.0})
    for (double sy : {-1.0, 1.0}) d.sprite(star, 0, x + sx * a + 8, y + sy * b + 8);
}

// ---------------------------------------------------------------- bubble

void bubble::on_create() {
  set_sprite("spr_bubble");
  image_speed = 0;
  image_alpha = 0.8;
  depth = kEffectDepth;
}

// It rises at 1 px a frame, swaying from side to side as it goes.
void bubble::on_step() {
  // Only the first background decides whether the bubble is still under water.
  if (world->backgrounds[0].picture != "bg_underwater" ||
      world->place_meeting(*this, x, y, solid::desc())) {
    destroy();
    return;
  }
  ++age_;
  vspeed = -kRise;
  // The sine drives the speed, not the position, so the bubble drifts between its starting column
  // and about 6 px to the right, once in some 38 frames.
  hspeed = 0.5 * std::sin(age_ / 6.0);
}

// ---------------------------------------------------------------- explosion

void explosion::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<blockparent>(&explosion::touch_block);
  t.on<enemyparent>(&explosion::touch_enemy);
  t.on<block_rock>(&explosion::touch_breakable);
  t.on<pelko>(&explosion::touch_player);
}

void explosion::on_create() {
  bool vetra = global.apariencia == 1;
  start(*this, vetra ? "spr_explosion_vetra" : "spr_explosion", vetra ? 0.4 : 0.45);
  hitpoint = 0;
  if (!outside_view(*this)) world->audio.play("snd_explosion", 7);
}

void explosion::touch_block(pk::Instance& b) {
  if (level_editing(*world)) return;
  static LateKind onoff{"onoff_block"};
  // While the kind cannot be found the test is skipped; once it can, blocks of that kind are left
  // standing.
  if (onoff.get() && b.is(*onoff.get())) return;
  // A countdown already running is kept, so touching the block again does not restart it.
  if (b.alarm[2] <= 0) b.alarm[2] = 1;
}

void explosion::touch_enemy(pk::Instance& e) {
  if (level_editing(*world)) return;
  auto& en = static_cast<enemyparent&>(e);
  // Defeated enemies are passed over, so lasting contact with one does not climb the combo scale
  // again.
  if (en.hardness >= 99 || en.defeated()) return;
  musicalscale(*this, en, true);
  enemyparent::strike(en, *this, enemyparent::hit);
}

void explosion::touch_breakable(pk::Instance& b) {
  if (level_editing(*world)) return;
  if (b.alarm[0] <= 0) b.alarm[0] = 1;
}

void explosion::touch_player(pk::Instance& p) {
  if (level_editing(*world)) return;
  p.user(0);
}

}  // namespace pelko
