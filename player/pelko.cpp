/*
 * Runs the player's life outside the per-frame step: creation, damage, death, the alarm slots and
 * the numbered handlers. Other kinds act on the player through on_user, which sends each number to
 * a private method. Those methods mostly set flags and alarms, and on_timer later clears the flags
 * or fires the delayed throw or shot. Death hides the player, creates a figure in its place and
 * destroys the instance, so code that may cause it has to test alive() before going on.
 */
#include "player/pelko.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/mathx.h"
#include "engine/world.h"
#include "entities/fireball.h"
#include "player/forms.h"
#include "game/kind_refs.h"
#include "game/store.h"
#include "terrain/ground.h"
#include "terrain/ground2.h"
#include "game/globals.h"

namespace pelko {

PK_DEFINE_KIND(pelko)

void pelko::contacts(pk::ContactTable& t) {
  t.on<lave_draw>(&pelko::touch_lava);
}

void pelko::fields(pk::Fields& f) const {
  PK_FIELDS(f, state, statedelay, direct, jumpnow, holding, isduck, isduckhold, isswim, stompstyle,
            isslip, snow, turning, skidnow, noisy, invincible, iamkicking, netsmack, firing,
            disablecontrols, isflashing, search_x, search_y, tiempo_pasado, hspeedmax);
}

// ---------------------------------------------------------------- helpers

// A key map value read from the settings file may be anything: only real key
// codes reach the input (key_code).
bool pelko::held(double code) const { return world->input.check(key_code(code)); }
bool pelko::pressed(double code) const { return world->input.pressed(key_code(code)); }
bool pelko::released(double code) const { return world->input.released(key_code(code)); }
bool pelko::star() const { return kinds::invincibility.exists(*world); }
levelparent* pelko::manager() const { return world->first<levelparent>(); }

void pelko::play(const char* sound) { world->audio.play(sound, 0, false); }

double pelko::jump_speed(bool spin) const {
  double s = std::fabs(hspeed);
  if (s > kFastJump) return spin ? kSpinFast : kJumpFast;
  // "Slower than 1": half the speed rounds to 0.
  if (pk::round_half(s / 2) == 0) return spin ? kSpinSlow : kJumpSlow;
  return spin ? kSpinMid : kJumpMid;
}

// ---------------------------------------------------------------- life

void pelko::on_create() {
  // The box of the current form from the first frame on: a small player
  // created under a low ceiling must not start inside it.
  mask_index = global.powerup == 0 ? small_mask(world->assets) : big_mask(world->assets);
  sprite_index = look_sprite(world->assets, pose_strip(Pose::walk));
  image_speed = 0;
  image_index = 0.99;
  global.vidas = 5 * global.flecha;
  // An item carried in from elsewhere is taken over once; zeroing the global keeps the next player
  // created from receiving it again.
  if (global.shallihold > 0) {
    holding = global.shallihold;
    global.shallihold = 0;
  }
  // The level manager re-activates the ground tiles near the camera.
  world->deactivate_kind(ground::desc());
  // Slots 5 and 9 re-arm themselves whenever they fire, so these first settings keep the skid
  // smoke and bubble checks running for the player's whole life.
  alarm[5] = 8;
  alarm[9] = 24 + int(std::floor(world->rng.random(96)));
}

// The skid sound normally ends when choose_pose leaves the skid pose. A destroyed player never
// gets that far, so it is stopped here.
void pelko::on_destroy() {
  for (const char* s : {"snd_skid", "snd_swim", "snd_float"})
    if (world->audio.is_playing(s)) world->audio.stop(s);
}

void pelko::on_scene_end() { destroy(); }

void pelko::touch_lava(pk::Instance&) {
  if (!alive()) return;
  die(kinds::deadpelko, x, y);
}

// The figure is created before destroy() so it can take over at once. on_step and walls() test
// alive() after steps that may end here.
void pelko::die(const KindRef& figure, double fx, double fy) {
  visible = false;
  figure.create(*world, fx, fy);
  destroy();
}

// ---------------------------------------------------------------- timers

void pelko::on_timer(int slot) {
  switch (slot) {
    // Slots 1 and 2 alternate while invincible is 1: hidden for 4 frames, shown for 6. Slot 2 puts
    // the alpha back to 1 before testing the flag, so the blinking ends with the player visible.
    case 1:  // blink
      image_alpha = image_alpha == 1 ? 0 : 1;
      alarm[2] = 4;
      break;
    case 2:
      image_alpha = 1;
      if (invincible == 1) alarm[1] = 6;
      break;
    case 3:
      invincible = 0;
      break;
    case 4:
      netsmack = 0;
      break;
    case 5:
      if (strip_ == pose_strip(Pose::skid)) {
        double px = direct == 1 ? x + 1 : x - 8;
        if (pk::Instance* p = kinds::smoke.create(*world, px, y + 24)) {
          if (const pk::Sprite* s = world->assets.find_sprite("spr_smoke_skid"))
            p->sprite_index = s;
          p->depth = depth - 1;
        }
      }
      alarm[5] = 8;
      break;
    case 6:
      iamkicking = 0;
      break;
    case 7:
      tool_shot();
      break;
    case 9:
      // The slot keeps running out of water too, so bubbles start without any extra set-up once
      // isswim becomes 1.
      if (isswim == 1) kinds::bubble.create(*world, x, bbox_top());
      alarm[9] = 30 + int(world->rng.irandom(30));
      break;
    case 10:
      throw_pickaxe();
      break;
    case 11:
      turning = 0;
      break;
    default:
      break;
  }
}

void pelko::throw_pickaxe() {
  // The press was noted in duck_and_throw, but the throw happens when slot 10 fires, so the
  // conditions are tested against the state at that moment.
  if (!controls() || holding != 0 || stompstyle != 0 || isduck != 0) return;
  if (global.powerup != 2 || fireball::in_flight(*world) >= fireball::kMostInFlight) return;
  // choose_pose counts this down once a frame and shows the throwing pose until it reaches 0.
  firing = 9;
  if (PICO* p = world->create<PICO>(x, y + 16)) p->hspeed = (isswim == 1 ? 3 : 4.5) * direct;
}

void pelko::tool_shot() {
  // Slot 7 is armed by the tool key and also by every spin jump, whatever tool is selected. This
  // test is what makes the spin's alarm do nothing with the other tools.
  if (global.herramienta != 2 || fireball::in_flight(*world) >= fireball::kMostInFlight) return;
  if (fireball* a = world->create<fireball>(x, y + 16)) a->hspeed = 5 * direct;
}

// ---------------------------------------------------------------- user handlers

void pelko::on_user(int n) {
  switch (n) {
    case playerparent::hurt:
      hurt();
      break;
    case playerparent::bounce:
      bounce();
      break;
    case playerparent::move_ground:
      move_ground();
      break;
    case playerparent::move_swim:
      move_swim();
      break;
    case playerparent::move_climb:
      move_climb();
      break;
    case playerparent::wall_cling:
      break;  // wall cling: only the reserved forms would reach it
    case playerparent::mercy:
      mercy();
      break;
    case playerparent::kick_pose:
      kick_pose();
      break;
    default:
      break;
  }
}

void pelko::hurt() {
  // Covers both the timed mercy (1) and the untimed value -1. Calling mercy() straight afterwards
  // means that a second hit in the same frame is ignored.
  if (invincible != 0) return;
  mercy();
  if (global.powerup == 0) {
    // Health is tested before it is lowered.
    if (global.vidas < 0) {
      die(kinds::deadpelko, x, y);
      store_write("smiles_kill", global.smiles_kill);
    } else {
      // With nivel 3 a hit costs 0.3: vidas 0.1 drops to -0.2 and the player lives. The 120 frames
      // of mercy give back about 0.12 through on_step, so a hit right after them finds -0.08 and
      // kills.
      global.vidas -= 0.1 * global.nivel;
    }
  } else if (global.powerup == 1 || global.powerup == 2) {
    play("snd_warp");
    global.powerup -= 1;
  }
}

void pelko::bounce() {
  // With a jump key held the bounce counts as a rising jump and gets the low gravity in
  // move_ground; otherwise it falls back at the full rate.
  jumpnow = held(global.saltar) || held(global.saltar_spin) ? 1 : 2;
  state = 2;
  vspeed = isswim == 1 ? kStompSwim : kStomp;
  y -= 1;
}

void pelko::mercy() {
  // -1 must not be replaced by 1, because slot 3 would then end the invincibility after 120
  // frames.
  if (invincible == -1) return;
  invincible = 1;
  alarm[1] = 1;
  alarm[3] = 120;
}

void pelko::kick_pose() {
  iamkicking = 1;
  alarm[6] = 16;
}

}  // namespace pelko
