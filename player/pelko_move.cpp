// The movement handlers: on the ground and in the air (2), swimming (3) and
// climbing (4).
#include <cmath>

#include "engine/mathx.h"
#include "engine/world.h"
#include "player/pelko.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "terrain/climbs.h"
#include "game/globals.h"
#include "game/families.h"

namespace pelko {

// Decides whether the player stands (0), walks (1) or is in the air (2). Both callers run it
// first, since their jump, steering and gravity rules read state and statedelay.
void pelko::support() {
  int l = bbox_left(), r = bbox_right(), b = bbox_bottom();
  bool under = world->in_rect(l, b - 4, r, b + 1, solidtop::desc()) ||
               world->in_rect(l, b - 4, r, b + 1, slopeparent::desc(), true);
  // Being close to a floor is not enough. A jump sets gravity, and it stays set until a landing or
  // a climb clears it, so the first frames of a jump, with the feet still near the floor, do not
  // count as standing.
  if (under && gravity == 0) {
    state = hspeed == 0 ? 0 : 1;
    statedelay = 0;
  } else {
    statedelay += 1;
    // Up to 4 frames of grace after walking off an edge: a jump still works.
    if (statedelay > 4) state = 2;
  }
}

void pelko::jump(double speed, const char* sound) {
  vspeed = speed;
  play(sound);
  // jumpnow blocks another jump until it has gone from 1 to 2 and a landing has set it back to 0.
  jumpnow = 1;
  state = 2;
}

void pelko::move_ground() {
  support();
  int b = bbox_bottom() + 1;
  isslip = world->in_rect(bbox_left(), b, bbox_right(), b, slippery::desc()) ? 1 : 0;
  if (vspeed > kMaxFall) vspeed = kMaxFall;

  bool run = held(global.lanzar_agarrar);
  // Chosen afresh each frame. Releasing the run key lowers the limit at once, but the speed itself
  // is eased down at the end of horizontal().
  hspeedmax = star() ? (run ? kStarRunMax : kStarWalkMax) : (run ? kRunMax : kWalkMax);

  bool can_jump = controls() && jumpnow == 0 && state < 2;
  bool orlan = global.apariencia == 2;
  // A spin needs appearance 2, empty hands and no duck. With another appearance, or with something
  // held, the spin key gives an ordinary jump; appearance 2 ducking with empty hands gets no jump
  // from that key.
  if (can_jump && pressed(global.saltar)) {
    jump(jump_speed(false), "snd_jump");
  } else if (can_jump && pressed(global.saltar_spin) && orlan && holding == 0 && isduck == 0) {
    image_index = 0;
    jump(jump_speed(true), "snd_spin");
    isduck = 0;
    y -= 1;
    stompstyle = 1;
    alarm[7] = 10;  // with the shooting tool a spin also shoots
  } else if (can_jump && pressed(global.saltar_spin) && (!orlan || holding != 0)) {
    jump(jump_speed(false), "snd_jump");
  }
  // Releasing either jump key ends the rise early: the gravity below goes from 0.1 to 0.3, which
  // makes a short tap a low jump.
  if (jumpnow == 1 && (released(global.saltar) || released(global.saltar_spin))) jumpnow = 2;

  horizontal();

  // Gravity in the air and during the grace frames.
  if (state == 2 || statedelay > 0) {
    // The light gravity lasts while the key is held and vspeed is -1 or faster upwards. A -3.85
    // jump losing 0.1 a frame passes -1 after about 29 frames; then jumpnow becomes 2 and the
    // heavier pull stays until landing.
    bool rising = vspeed <= -1 && jumpnow == 1;
    if (jumpnow == 1 && !rising) jumpnow = 2;
    double g = rising ? kRiseGravity : kFallGravity;
    if (level_of(*world).night() && level_of(*world).theme_is("bg_sky")) {
      // Under a night sky both pulls shrink, 0.3 to 0.2 for example, and falling is held to 0.9,
      // so jumps float.
      g /= 1.5;
      if (vspeed > 0.9) vspeed = 0.9;
    }
    gravity = g;
  }

  if (controls() && holding == 0 && world->place_meeting(*this, x, y, climb::desc()) &&
      (held(global.arriba) || (held(global.abajo) && state == 2))) {
    // Up grabs on from the ground or the air, down just from the air, since on the ground it
    // ducks. This has to come after the gravity block, which would otherwise leave a pull on the
    // climber. From the next step on, state 3 leads to move_climb.
    state = 3;
    gravity = 0;
    hspeed = 0;
    vspeed = 0;
  }

  // Down on the edge of a slope starts a slide.
  bool slide_press = false;
  if (controls() && holding == 0 && pressed(global.abajo)) {
    int bb = bbox_bottom() + 1;
    bool a = world->at_point(bbox_left(), bb, slopeparent::desc(), true) != nullptr;
    bool c = world->at_point(bbox_right(), bb, slopeparent::desc(), true) != nullptr;
    // True when just one lower corner is over a slope, which means its edge; with both corners on
    // it, or neither, down starts no slide.
    if (a != c) {
      slide_press = true;
      kinds::slider.create(*world, x, y);
    }
  }
  // A spin begun in this same call survives, because jump() has already set state to 2.
  if (!slide_press && stompstyle == 1 && state < 2) stompstyle = 0;
}

void pelko::horizontal() {
  bool ground = state < 2;
  // A ducking player on the ground cannot steer and just brakes. In the air the keys still work.
  if (isduck == 1 && ground) {
    hspeed = pk::approach(hspeed, 0, snow == 1 ? kSnowDuckDecel : kDuckDecel);
  } else {
    bool right = controls() && held(global.derecha) && !held(global.izquierda);
    bool left = controls() && held(global.izquierda) && !held(global.derecha);
    if (right || left) {
      double d = right ? 1 : -1;
      // Has to be tested before direct is overwritten below, since it compares the old facing with
      // the new key.
      if (holding > 0 && direct == -d && stompstyle == 0 && global.apariencia == 2) {
        turning = 1;
        alarm[11] = 7;
      }
      // Multiplying by d makes forward positive, so one rule serves both directions. Moving at -1
      // with right held, the reversing step is 0.06 + 0.075 = 0.135 and the speed becomes -0.865.
      // A speed already over the limit is left alone here.
      if (hspeed * d < hspeedmax) {
        bool reversing = hspeed * d < 0;
        double a = kAccel;
        if (isslip == 1)
          a = kSlipAccel;
        else if (snow == 1 && ground)
          a = reversing ? (right ? kSnowReverseRight : kSnowReverseLeft) : kAccel;
        else if (reversing)
          a = kAccel + kReverseExtra;
        hspeed = std::min(hspeed * d + a, hspeedmax) * d;
      }
      direct = d;
    } else if (ground) {
      double dec = isslip == 1 ? kSlipDecel : snow == 1 ? kSnowDecel : kDecel;
      // A speed smaller than one braking step becomes exactly 0; subtracting would overshoot and
      // make the player jitter, and support() needs a true 0 to report standing. In the air,
      // without a key, the speed is kept.
      hspeed = std::fabs(hspeed) < dec ? 0 : hspeed - pk::sign(hspeed) * dec;
    }
  }
  // Let go of the run key: ease back down to the walking top speed.
  if (ground && std::fabs(hspeed) > hspeedmax)
    hspeed = pk::sign(hspeed) * std::max(std::fabs(hspeed) - kOverMaxDecel, hspeedmax);
}

void pelko::move_swim() {
  support();
  if (!(state < 2 && statedelay == 0)) gravity = 0.05;
  if (vspeed > 1) vspeed = 1;
  // A stroke does not look at jumpnow or state, so the player can stroke again at any depth.
  // Holding down without ducking makes it weaker, -0.5 instead of -1.2.
  if (controls() && pressed(global.saltar)) {
    vspeed = held(global.abajo) && isduck == 0 ? -0.5 : -1.2;
    play("snd_swim");
    state = 2;
    isduck = 0;
  }
  bool right = controls() && held(global.derecha) && !held(global.izquierda);
  bool left = controls() && held(global.izquierda) && !held(global.derecha);
  if ((right || left) && (isduck == 0 || state == 2)) {
    double d = right ? 1 : -1;
    hspeed += d * (kAccel + (hspeed * d < 0 ? kReverseExtra : 0));
    direct = d;
  } else {
    hspeed = pk::approach(hspeed, 0, kDecel);
  }
  // Floating allows up to 1.5, walking on the bottom just 0.5.
  double cap = state == 2 ? 1.5 : 0.5;
  hspeed = pk::clamp(hspeed, -cap, cap);
  stompstyle = 0;
}

void pelko::move_climb() {
  if (controls()) {
    bool right = held(global.derecha), left = held(global.izquierda);
    bool up = held(global.arriba), down = held(global.abajo);
    hspeed = right != left ? (right ? kClimbSpeed : -kClimbSpeed) : 0;
    if (right != left) direct = right ? 1 : -1;
    vspeed = up != down ? (up ? -kClimbSpeed : kClimbSpeed) : 0;
    // The jump sets state to 2, so the climbing checks below are skipped and cannot put it back to
    // standing.
    if (pressed(global.saltar)) jump(kClimbJump, "snd_jump");
  } else {
    hspeed = 0;
    vspeed = 0;
  }
  if (state == 3) {
    int l = bbox_left(), r = bbox_right(), b = bbox_bottom() + 1;
    bool floor = world->in_rect(l, b, r, b, solidtop::desc()) ||
                 world->in_rect(l, b, r, b, slopeparent::desc(), true);
    // Leaving the climbable area or reaching a floor ends the climb as standing with jumpnow 0. In
    // open air the player then gets the grace frames of support(), during which a jump still
    // works.
    if (!world->place_meeting(*this, x, y, climb::desc()) || floor) {
      state = 0;
      jumpnow = 0;
      if (floor && vspeed > 0) vspeed = 0;  // climbing down onto a floor stops on it
    }
  }
  // netsmack stays set for 2 frames until slot 4 clears it, a short window for other kinds to
  // notice the hit.
  if (controls() && pressed(global.lanzar_agarrar) && world->any(climb_net::desc())) {
    if (world->place_meeting(*this, x, y, climb_net::desc())) {
      netsmack = 1;
      alarm[4] = 2;
      play("snd_bump");
    }
  }
}

}  // namespace pelko
