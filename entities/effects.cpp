/*
 * Sets up short-lived effects and decides when each one ends. The plain ones need only start(),
 * since they go when their animation ends. spinsmoke runs on two clocks, the cloud's animation and
 * the star count in on_step(), and lasts until both are done. bubble has a still picture and ends
 * by its surroundings instead.
 */
#include "entities/effects.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "game/context.h"
#include "game/families.h"
#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(smoke)
PELKO_DEFINE_KIND(spinthump)
PELKO_DEFINE_KIND(spinsmoke)
PELKO_DEFINE_KIND(sparkletrail)
PELKO_DEFINE_KIND(sparkles_coin)
PELKO_DEFINE_KIND(bubble)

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
  // The stars move on steps 1 to 16, ending 32 px across and 16 px up or down; from step 17 only
  // an unfinished cloud keeps the instance alive.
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
  // Stays visible while stars remain, so that they are still drawn without the cloud.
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
  if (!level_of(*world).underwater() || world->place_meeting(*this, x, y, solid::desc())) {
    destroy();
    return;
  }
  ++age_;
  vspeed = -kRise;
  // The sine sets speed, not position: one sway takes about 38 frames (2π × 6) and peaks at 0.5 px
  // a frame.
  hspeed = 0.5 * std::sin(age_ / 6.0);
}

}  // namespace pelko
