/*
 * Runs a slide as a separate, invisible instance coupled to the first pelko. On creation it takes
 * over his speed and direction and disables his controls; each step it writes speed, direction and
 * x back to him and takes y from him. The end step shows the slide picture on him. The ways out of
 * a slide here go through destroy(), and on_destroy gives the controls back.
 */
#include "player/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "entities/effects.h"
#include "game/kind.h"
#include "entities/enemyparent.h"
#include "game/utility.h"
#include "player/forms.h"
#include "player/pelko.h"
#include "game/globals.h"
#include "game/families.h"

namespace pelko {

PELKO_DEFINE_KIND(slider)

void slider::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<enemyparent>(&slider::touch_enemy);
}

bool slider::slope_in(double x1, double y1, double x2, double y2) const {
  return world->in_rect(x1, y1, x2, y2, slopeparent::desc(), true, this) != nullptr;
}

// on_step calls this again each step, so a change of global.powerup during the slide also changes
// the collision mask.
void slider::look_of_form() {
  pk::Assets& a = world->assets;
  sprite_index = a.sprite(pose_strip(Pose::slide));
  mask_index = global.powerup == 0 ? small_mask(a) : big_mask(a);
}

void slider::on_create() {
  hitpoint = 0;
  image_speed = 0;
  visible = false;
  look_of_form();
  alarm[dust_slot] = kDust;
  if (pelko* p = world->first<pelko>()) {
    hspeed = p->hspeed;
    direct = p->direct;
    p->invincible = 1;
    p->disablecontrols = 1;
    p->skidnow = 2;
    world->audio.stop("snd_skid");
  }
}

void slider::on_destroy() {
  if (pelko* p = world->first<pelko>()) {
    p->invincible = 0;
    p->disablecontrols = 0;
    p->skidnow = 0;
  }
}

void slider::on_step() {
  pelko* p = world->first<pelko>();
  double down = global.abajo;
  // The key is held as a double, so its range is tested before the cast; a number outside the key
  // table counts as not held and ends the slide.
  if (!p || !(down >= 0 && down < pk::Input::kKeys && world->input.check(int(down)))) {
    destroy();
    return;
  }
  p->hspeed = hspeed;
  p->direct = direct;
  p->x = x;
  y = p->y;
  p->invincible = 1;
  look_of_form();

  int l = bbox_left(), r = bbox_right(), b = bbox_bottom(), t = bbox_top();
  // A slope under the right corner pushes left by 0.1 a step and one under the left corner pushes
  // right; under both, the pushes cancel.
  bool under_r = slope_in(r, b, r, b + 2), under_l = slope_in(l, b, l, b + 2);
  if (under_r) hspeed -= kPush;
  if (under_l) hspeed += kPush;
  hspeed = std::clamp(hspeed, -kTop, kTop);

  // Off the slopes friction wears the speed down and less than 0.05 ends the slide. On a slope
  // standing still does not end it.
  if (p->state < 2 && !under_r && !under_l) {
    friction = kFriction;
    if (std::fabs(hspeed) < kStop) {
      destroy();
      return;
    }
  } else {
    friction = 0;
  }

  const pk::KindDesc& sol = solid::desc();
  // The probe looks one pixel further than this step's travel: at speed 3 it covers r to r + 4.
  if ((hspeed > 0 && world->in_rect(r, t + 4, r + 1 + hspeed, b - 1, sol, false, this)) ||
      (hspeed < 0 && world->in_rect(l - 1 + hspeed, t + 4, l, b - 1, sol, false, this)))
    destroy();
}

void slider::on_timer(int slot) {
  if (slot != dust_slot) return;
  int l = bbox_left(), r = bbox_right(), b = bbox_bottom();
  auto dust = [&](double px, double py) {
    if (pk::Instance* s = world->create<smoke>(px, py))
      if (const pk::Sprite* pic = world->assets.find_sprite("spr_smoke_skid")) s->sprite_index = pic;
  };
  if (slope_in(l - 3, b, l, b + 2)) dust(x - 8, y + 24);
  if (slope_in(r, b, r + 3, b + 2)) dust(x + 1, y + 24);
  // Set again even when no slope was found, so dust returns once a corner meets one.
  alarm[dust_slot] = kDust;
}

// The player is drawn sliding.
void slider::on_end_step() {
  if (pelko* p = world->first<pelko>()) p->show_picture(sprite_index, image_index);
}

void slider::touch_enemy(pk::Instance& e) {
  auto& en = static_cast<enemyparent&>(e);
  if (en.hardness >= 99 || en.defeated() || !en.alive()) return;
  musicalscale(*this, en, true);
  enemyparent::strike(en, *this, enemyparent::hit);
}

}  // namespace pelko
