#include "player/pelko.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/mathx.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "player/forms.h"
#include "player/refs.h"
#include "shell/globals.h"
#include "terrain/blockparent.h"
#include "terrain/families.h"

namespace pelko {

PK_DEFINE_KIND(pelko)

void pelko::contacts(pk::ContactTable& t) {
  // Lava is built elsewhere; while it does not exist nothing can touch it.
  if (const pk::KindDesc* lava = kind_named("lave_draw"))
    t.set(lava, [](pk::Instance& s, pk::Instance& o) { static_cast<pelko&>(s).touch_lava(o); });
}

void pelko::fields(pk::Fields& f) const {
  PK_FIELDS(f, state, statedelay, direct, jumpnow, holding, isduck, isduckhold, isswim, stompstyle,
            isslip, snow, turning, skidnow, noisy, invincible, iamkicking, netsmack, firing,
            disablecontrols, isflashing, search_x, search_y, tiempo_pasado, hspeedmax);
}

// ---------------------------------------------------------------- helpers

// A key map value read from the settings file may be anything: only real key
// codes reach the input.
static int key_code(double v) { return v >= 0 && v < pk::Input::kKeys ? int(v) : -1; }

bool pelko::held(double code) const { return world->input.check(key_code(code)); }
bool pelko::pressed(double code) const { return world->input.pressed(key_code(code)); }
bool pelko::released(double code) const { return world->input.released(key_code(code)); }
bool pelko::star() const { return named_exists(*world, "invincibility"); }
levelmanager* pelko::manager() const { return world->first<levelmanager>(); }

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
  mask_index = big_mask(world->assets);
  sprite_index = world->assets.sprite(pose_strip(Pose::walk));
  image_speed = 0;
  image_index = 0.99;
  global.vidas = 5 * global.flecha;
  if (global.shallihold > 0) {
    holding = global.shallihold;
    global.shallihold = 0;
  }
  // The level manager re-activates the ground tiles near the camera.
  if (const pk::KindDesc* g = kind_named("ground")) world->deactivate_kind(*g);
  alarm[5] = 8;
  alarm[9] = 24 + int(std::floor(world->rng.random(96)));
}

void pelko::on_destroy() {
  for (const char* s : {"snd_skid", "snd_swim", "snd_float"})
    if (world->audio.is_playing(s)) world->audio.stop(s);
}

void pelko::on_scene_end() { destroy(); }

void pelko::touch_lava(pk::Instance&) {
  if (!alive()) return;
  die("deadpelko", x, y);
}

void pelko::die(const char* figure, double fx, double fy) {
  visible = false;
  create_named(*world, figure, fx, fy);
  destroy();
}

// ---------------------------------------------------------------- timers

void pelko::on_timer(int slot) {
  switch (slot) {
    case 1:  // blink
      image_alpha = image_alpha == 1 ? 0 : 1;
      alarm[2] = 4;
      break;
    case 2:
      image_alpha = 1;
      if (invincible == 1) alarm[1] = 6;
      break;
    case 3: invincible = 0; break;
    case 4: netsmack = 0; break;
    case 5:
      if (strip_ == pose_strip(Pose::skid)) {
        double px = direct == 1 ? x + 1 : x - 8;
        if (pk::Instance* p = create_named(*world, "smoke", px, y + 24)) {
          if (const pk::Sprite* s = world->assets.find_sprite("spr_smoke_skid")) p->sprite_index = s;
          p->depth = depth - 1;
        }
      }
      alarm[5] = 8;
      break;
    case 6: iamkicking = 0; break;
    case 7: tool_shot(); break;
    case 9:
      if (isswim == 1) create_named(*world, "bubble", x, bbox_top());
      alarm[9] = 30 + int(world->rng.irandom(30));
      break;
    case 10: throw_pickaxe(); break;
    case 11: turning = 0; break;
    default: break;
  }
}

void pelko::throw_pickaxe() {
  if (!controls() || holding != 0 || stompstyle != 0 || isduck != 0) return;
  if (global.powerup != 2 || named_count(*world, "fireball") >= 2) return;
  firing = 9;
  if (pk::Instance* p = create_named(*world, "PICO", x, y + 16))
    p->hspeed = (isswim == 1 ? 3 : 4.5) * direct;
}

void pelko::tool_shot() {
  if (global.herramienta != 2 || named_count(*world, "fireball") >= 2) return;
  if (pk::Instance* a = create_named(*world, "fireball", x, y + 16)) a->hspeed = 5 * direct;
}

// ---------------------------------------------------------------- user handlers

void pelko::on_user(int n) {
  switch (n) {
    case 0: hurt(); break;
    case 1: bounce(); break;
    case 2: move_ground(); break;
    case 3: move_swim(); break;
    case 4: move_climb(); break;
    case 5: break;  // wall cling: only the reserved forms would reach it
    case 6: mercy(); break;
    case 7: kick_pose(); break;
    default: break;
  }
}

void pelko::hurt() {
  if (invincible != 0) return;
  mercy();
  if (global.powerup == 0) {
    // Health is tested before it is lowered.
    if (global.vidas < 0) {
      die("deadpelko", x, y);
      pk::Ini ini;
      ini.open(global.directorio + "recursos2.ini");
      ini.write_real("Recursos", "smiles_kill", global.smiles_kill);
      ini.close();
    } else {
      global.vidas -= 0.1 * global.nivel;
    }
  } else if (global.powerup == 1 || global.powerup == 2) {
    play("snd_warp");
    global.powerup -= 1;
  }
}

void pelko::bounce() {
  jumpnow = held(global.saltar) || held(global.saltar_spin) ? 1 : 2;
  state = 2;
  vspeed = isswim == 1 ? kStompSwim : kStomp;
  y -= 1;
}

void pelko::mercy() {
  if (invincible == -1) return;
  invincible = 1;
  alarm[1] = 1;
  alarm[3] = 120;
}

void pelko::kick_pose() {
  iamkicking = 1;
  alarm[6] = 16;
}

// ---------------------------------------------------------------- step

void pelko::on_step() {
  floor_state();
  land();
  if (!alive()) return;
  follow_slopes();
  if (isswim == 1)
    user(3);
  else if (state == 3)
    user(4);
  else if (state == 4)
    user(5);
  else
    user(2);
  walls();
  if (!alive()) return;
  ceilings();
  duck_and_throw();
  water();
  if (!scene_bounds()) return;
  chasers();
  tools();
  unstick();
  if (global.vidas < 5) global.vidas += 0.001;
  if (pressed(pk::vk::enter)) create_named(*world, "panelx", x, y);
}

void pelko::floor_state() {
  bool night_snow = global.modo_noche == 1 && theme_is(*world, "bg_snow");
  int b = bbox_bottom() + 1;
  snow = night_snow || named_in_rect(*world, "block_ice", bbox_left(), b, bbox_right(), b) ? 1 : 0;
}

void pelko::land() {
  if (!(vspeed > 0)) return;
  int l = bbox_left(), r = bbox_right(), b = bbox_bottom(), t = bbox_top();
  // Of the tops within this frame's fall, the highest that we came from above.
  pk::Instance* best = nullptr;
  for (pk::Instance* s : world->all_in_rect(l, b, r, b + vspeed, solidtop::desc())) {
    double top = s->bbox_top();
    double prev_top = top + (s->yprevious - s->y);
    if (!(b < prev_top + 5)) continue;
    if (world->in_rect(l, t + 4, r, top - 1, solid::desc())) continue;
    if (!best || top < best->bbox_top()) best = s;
  }
  if (!best) return;
  y = best->bbox_top() - 32;
  vspeed = 0;
  gravity = 0;
  stompstyle = 0;
  if (jumpnow == 2) jumpnow = 0;
  int nb = bbox_bottom();
  if (global.brontu == 0 && named_in_rect(*world, "pinchos", bbox_left(), nb, bbox_right(), nb))
    user(0);
}

void pelko::follow_slopes() {
  const pk::KindDesc& slope = slopeparent::desc();
  auto l = [this] { return double(bbox_left()); };
  auto r = [this] { return double(bbox_right()); };
  auto b = [this] { return double(bbox_bottom()); };
  // Walking down a slope keeps the feet on it: step down, then the catch
  // below lifts the player back onto the surface.
  if (state == 1 && world->in_rect(l(), b() - 1, r(), b() + 4, slope, true) &&
      !world->in_rect(l(), b() - 4, r(), b() - 4, slope, true))
    y += 4;
  if (world->in_rect(l(), b() - 4, r(), b(), slope, true) &&
      !world->in_rect(l(), b() - 8, r(), b() - 8, slope, true)) {
    if (vspeed > 0) {
      vspeed = 0;
      gravity = 0;
      stompstyle = 0;
      if (jumpnow == 2) jumpnow = 0;
    }
    if (!(vspeed < -0.85))
      for (int i = 0; i < 8 && world->in_rect(l(), b() - 4, r(), b(), slope, true); ++i) y -= 1;
  }
}

void pelko::walls() {
  const pk::KindDesc& sol = solid::desc();
  for (int dir : {1, -1}) {
    if (!(hspeed * dir > 0)) continue;
    int t = bbox_top() + 4, b = bbox_bottom() - 1;
    int col = dir == 1 ? bbox_right() + 1 : bbox_left() - 1;
    if (!world->in_rect(col, t, col, b, sol)) continue;
    hspeed = 0;
    x -= dir;
    for (int i = 0; i < 32; ++i) {
      int edge = dir == 1 ? bbox_right() : bbox_left();
      if (!world->in_rect(edge, bbox_top() + 4, edge, bbox_bottom() - 1, sol)) break;
      if (world->at_point(x, bbox_top() + 4, sol)) break;
      x -= dir;
    }
    if (named_in_rect(*world, "pinchos", col, t, col, b)) {
      user(0);
      if (!alive()) return;
    }
  }
}

void pelko::ceilings() {
  if (!(vspeed < 0)) return;
  const pk::KindDesc& sol = solid::desc();
  if (!world->in_rect(bbox_left(), bbox_top(), bbox_right(), bbox_top() + 1, sol)) return;
  if (state > 1) {
    const pk::KindDesc* islope = kind_named("islope_r");
    for (int i = 0; i < 32; ++i) {
      int l = bbox_left(), r = bbox_right(), t = bbox_top();
      bool blocked = world->in_rect(l, t, r, t, sol) ||
                     (islope && world->in_rect(l, t, r, t, *islope, true));
      if (!blocked) break;
      y += 1;
    }
    vspeed = 0;
  }
  bump_block_above();
  if (state != 3) {
    jumpnow = 2;
    world->audio.stop("snd_bump");
    play("snd_bump");
  }
}

void pelko::bump_block_above() {
  // The block most nearly over the player's middle takes the hit.
  blockparent* hit = nullptr;
  double best = 0;
  for (pk::Instance* i : world->all_in_rect(bbox_left(), bbox_top() - 2, bbox_right(),
                                            bbox_top() - 1, blockparent::desc())) {
    double d = std::fabs((i->bbox_left() + i->bbox_right()) / 2.0 - x);
    if (!hit || d < best) hit = static_cast<blockparent*>(i), best = d;
  }
  if (!hit) return;
  const pk::KindDesc* brick = kind_named("ICE");
  if (brick && hit->is(*brick) && hit->vspeed == 0 && global.powerup != 0) {
    hit->alarm[2] = 1;  // a powered-up head breaks a brick at rest
  } else if (hit->ready == 0) {
    hit->ready = 1;
    hit->vspeed = -2;
    hit->alarm[0] = 4;
    hit->user(0);
  }
}

void pelko::duck_and_throw() {
  if (state >= 3) {
    isduck = 0;
    return;
  }
  if (state < 2 && controls()) {
    if (held(global.abajo)) {
      if (holding == 0) isduck = 1;
    } else if (isduck == 1) {
      // A big player under a low ceiling stays down.
      bool low = global.powerup != 0 &&
                 world->in_rect(bbox_left(), bbox_top() - 16, bbox_right(), bbox_top() - 1,
                                solid::desc());
      if (!low) isduck = 0;
    }
  }
  isduckhold = isduck == 1 && holding != 0 ? 1 : 0;
  if (pressed(global.lanzar_agarrar)) {
    levelmanager* m = manager();
    if (!m || m->barrier == 0) alarm[10] = 1;
  }
}

void pelko::water() {
  if (isswim == 1 || !theme_is(*world, "bg_underwater")) return;
  isswim = 1;
  if (state == 3 || state == 4) state = 2;
}

bool pelko::scene_bounds() {
  if (y < -96) y = -96;
  if (bbox_top() - 16 > world->scene_height && !theme_is(*world, "bg_castle")) {
    die("deadpelko_fall", x, world->scene_height - 32);
    return false;
  }
  return true;
}

void pelko::chasers() {
  tiempo_pasado += 1;
  if (tiempo_pasado >= 1000 && global.nivel > 2) {
    create_named(*world, "rumbo_chase", x + 180, y - 208);
    create_named(*world, "rumbo_chase", x - 180, y - 209);
    tiempo_pasado = 0;
  }
}

void pelko::tools() {
  if (!controls() || !pressed(pk::vk::left)) return;
  const char* swing = global.herramienta == 0 ? "hacha" : global.herramienta == 1 ? "espada" : "";
  if (*swing) {
    if (pk::Instance* s = create_named(*world, swing, x, y + 20)) s->depth = depth - 1;
  } else if (global.herramienta == 2) {
    alarm[7] = 1;
  }
}

void pelko::unstick() {
  if (world->in_rect(x, y + 26, x + 3, y + 29, solid::desc())) y -= 21;
}

}  // namespace pelko
