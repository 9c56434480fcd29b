// The pose chosen each frame after the motion, and how the player is drawn.
#include <cmath>

#include "engine/assets.h"
#include "engine/mathx.h"
#include "engine/world.h"
#include "entities/powerupparent.h"
#include "player/forms.h"
#include "terrain/ground.h"
#include "terrain/ground2.h"
#include "player/pelko.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/globals.h"
#include "game/families.h"

namespace pelko {

void pelko::use_strip(const std::string& name) {
  // The selectors name the strip; the chosen character and appearance draw it.
  std::string look = look_name(name, global.jugador, global.apariencia);
  // The picture is looked up again just when the strip, character or appearance changes.
  // show_picture clears strip_, which forces a fresh lookup on the next call.
  if (name != strip_ || look != look_ || !sprite_index) sprite_index = look_sprite(world->assets, name);
  strip_ = name;
  look_ = std::move(look);
}

void pelko::on_end_step() { choose_pose(); }

// Turns the state left by the step into a collision mask, a strip and an animation speed. It
// branches on ducking, then on climbing or holding, then on state: 0 standing, 1 walking,
// otherwise in the air. The mask chosen here is the one the next step's floor, wall and ceiling
// tests work with.
void pelko::choose_pose() {
  pk::Assets& a = world->assets;
  levelparent* m = manager();
  bool full_meter = m && m->pmeter >= 6;
  bool orlan = global.apariencia == 2;
  std::string s;
  if (isduck == 0) {
    mask_index = global.powerup == 0 ? small_mask(a) : big_mask(a);
    if (global.powerup == 2) {
      if (firing > 0) firing -= 1;
    } else {
      firing = 0;
    }
    // A throw sets firing to 9 and the countdown above runs first, so 8, 7 and 6 show frame 0, 5
    // and 4 show frame 1, and 3 to 1 show frame 0 again. At 0 the pose ends.
    double throw_frame = firing == 4 || firing == 5 ? 1 : 0;
    if (state == 3) {
      s = pose_strip(Pose::climb);
      if (hspeed == 0 && vspeed == 0) {
        image_speed = 0;
        image_index = 2;
      } else {
        image_speed = 0.15;
      }
    } else if (holding == 0) {
      if (state == 0) {
        image_speed = 0;
        if (firing > 0) {
          s = pose_strip(Pose::shoot);
          image_index = throw_frame;
        } else {
          // Frame 0 shows, and the first walking frame shows the next one.
          s = pose_strip(Pose::walk);
          image_index = 0.99;
        }
      } else if (state == 1) {
        bool night_snow = level_of(*world).night() && level_of(*world).theme_is("bg_snow");
        // The legs follow the speed: 1.5 gives 0.15 picture frames per game frame, or 0.3 on night
        // snow, where the feet seem to slip.
        image_speed = std::fabs(hspeed) / (night_snow ? 5 : 10);
        // horizontal() turns direct as soon as the opposite key is held, while hspeed still points
        // the old way. That mismatch above 1.8 is a skid; a plain walk at 1.5 is too slow for one.
        if ((direct == 1 && hspeed < -kSkidSpeed) || (direct == -1 && hspeed > kSkidSpeed)) {
          s = pose_strip(Pose::skid);
          // skidnow is a latch: the sound starts once per skid, not once per frame, and the end of
          // this method stops it when the pose changes.
          if (skidnow == 0) {
            world->audio.play("snd_skid", 0, true);
            skidnow = 1;
          }
        } else {
          s = pose_strip(full_meter ? Pose::run : Pose::walk);
        }
      } else {
        if (isswim == 1) {
          s = pose_strip(Pose::swim);
          if (vspeed < 0) {
            image_speed = 0.15;
          } else {
            image_speed = 0;
            image_index = 0;
          }
        } else if (stompstyle == 1) {
          s = pose_strip(Pose::warp);
          image_speed = 0.4;
        } else if (firing > 0) {
          s = pose_strip(Pose::swim);
          image_speed = 0;
          image_index = throw_frame;
        } else {
          image_speed = 0;
          image_index = 0;
          if (full_meter) {
            // A full meter wins over both the drop and the plain jump pose.
            s = pose_strip(Pose::runjump);
          } else if (vspeed > 0 && !world->place_meeting(*this, x, y + 1, solidtop::desc())) {
            s = pose_strip(Pose::drop);
          } else {
            // Also used while falling with a floor one pixel below, so the drop pose does not
            // appear just before touching down.
            s = pose_strip(Pose::jump);
          }
        }
      }
    } else {
      if (state == 0) {
        image_speed = 0;
        image_index = 0.99;
      } else if (state == 1) {
        // turning is set by horizontal() when a carried item changes sides, and slot 11 clears it
        // 7 frames later. Until then a fixed frame of the warp strip shows the turn.
        if (turning == 1) {
          image_speed = 0;
          image_index = 1;
        } else {
          image_speed = std::fabs(hspeed) / 10;
        }
      } else if (turning == 1) {
        image_speed = 0;
        image_index = 1;
      } else if (isswim == 1 && orlan) {
        if (vspeed > 0) {
          image_speed = 0.15;
        } else {
          image_speed = 0;
          image_index = 0;
        }
      } else if (stompstyle == 1) {
        image_speed = 0.4;
      } else {
        image_speed = 0;
        image_index = global.powerup != 0 && !orlan ? 2 : 1;
      }
      if (turning == 1 || stompstyle == 1)
        s = pose_strip(Pose::warp);
      else
        s = pose_strip(holding == 1 ? Pose::carry : Pose::hold);
    }
    // The kick replaces just the strip; the frame and speed chosen above for the current state
    // still apply.
    if (iamkicking == 1) s = pose_strip(Pose::kick);
  } else {
    // Ducking uses the small box in every form. duck_and_throw therefore looks for a low ceiling
    // before it lets a big player stand up into the larger one.
    mask_index = small_mask(a);
    image_speed = 0;
    if (isduckhold == 1) {
      s = pose_strip(Pose::duck_hold);
    } else {
      s = pose_strip(Pose::duck);
      image_index = 0;
    }
  }
  use_strip(s);
  bool idle = state == 0 && holding == 0 && isduck == 0 && firing == 0 && iamkicking == 0 &&
              s == pose_strip(Pose::walk);
  // Anything but plain standing resets the count, so the breathing starts from its beginning each
  // time the player comes to rest.
  standing_ = idle ? standing_ + 1 : 0;
  if (skidnow == 1 && s != pose_strip(Pose::skid)) {
    world->audio.stop("snd_skid");
    skidnow = 0;
  }
}

void pelko::on_draw() {
  if (!kinds::cursor1.exists(*world)) kinds::cursor1.create(*world, x, y);
  const pk::Sprite* s = sprite_index;
  if (!s) return;
  double frame = image_index;
  // Standing still breathes: the idle strip stands in for the first walk frame.
  if (standing_ > 0 && int(image_index) == 0) {
    // If the character has no idle strip, the lookup gives null and the walking frame chosen above
    // stays.
    if (const pk::Sprite* i = world->assets.find_sprite(look_name(idle_strip(global.powerup), global.jugador,
                                                                  global.apariencia))) {
      s = i;
      frame = idle_frame(standing_);
    }
  }
  // A spin shows the same turn either way: the warp strip is never mirrored.
  double xs = stompstyle == 1 && strip_ == pose_strip(Pose::warp) ? 1 : direct;
  double px = pk::round_half(x);
  // A flashing player is drawn at full alpha and without a shadow, so the mercy blink in
  // image_alpha has no effect meanwhile.
  if (isflashing == 1) {
    world->draw.sprite_ext(s, frame, px, y, xs, 1, 0, pk::c_white, 1, true);
  } else {
    world->draw.shadow(s, frame, px, y, xs, 1, 0, global.shadows_obj);
    world->draw.sprite_ext(s, frame, px, y, xs, 1, 0, pk::c_white, image_alpha);
  }
  draw_hearts();
  if (global.herramienta == 2) ground_probe();
}

// Aims at the ground tile nearest the probe point (behind the player's middle,
// at his feet; 'W', 'S', 'A' and 'D' nudge it), shows what it has left and
// mines it with the tool key.
void pelko::ground_probe() {
  const pk::Input& in = world->input;
  struct Nudge {
    int key;
    double sx, sy;
  };
  static constexpr Nudge kNudges[] = {{'W', 8, 12}, {'S', 8, 19}, {'A', 9, 16}, {'D', 7, 16}};
  // A nudge replaces both offsets instead of adding to them, and the last one stays in force. With
  // the player at (100, 50), the starting offsets 8 and 16 probe (92, 66); 'D' moves that to (93,
  // 66) and 'S' to (92, 69).
  for (const Nudge& n : kNudges)
    if (in.pressed(n.key)) search_x = n.sx, search_y = n.sy;
  double px = x - search_x, py = y + search_y;
  ground* a = static_cast<ground*>(world->nearest(px, py, ground::desc()));
  ground2* b = static_cast<ground2*>(world->nearest(px, py, ground2::desc()));
  auto dist = [&](const pk::Instance& i) { return std::hypot(i.x - px, i.y - py); };
  pk::Instance* tile = nullptr;
  double vida = 0;
  // nearest() works on one kind at a time, so the two winners are compared here by the distance of
  // their origins. On a tie ground2 is taken.
  if (b && (!a || dist(*b) <= dist(*a))) {
    tile = b;
    vida = b->vida;
  } else if (a) {
    tile = a;
    vida = a->vida;
  }
  if (!tile) return;
  constexpr pk::Color kYellow = 0xFFFF00;
  pk::Draw& d = world->draw;
  d.font = global.font;
  d.color = kYellow;
  d.text(tile->x, tile->y, number_text(vida));
  // The colour belongs to the shared draw object, so it goes back to white for whatever is drawn
  // next.
  d.color = pk::c_white;
  d.rect_color(tile->x, tile->y, tile->x + sprite_width(), tile->y + sprite_height() / 2.0, kYellow,
               1, true);
  // This changes the world from inside the draw call, so mining depends on the player being drawn.
  // The number above was drawn before the hit and shows the value from before it.
  if (in.pressed(pk::vk::left)) tile->user(ground2::mined);
}

void pelko::draw_hearts() {
  int n = heart_count(global.vidas, global.flecha);
  if (n == 0) return;
  const pk::Sprite* h = world->assets.sprite("spr_pelko_heart");
  // Hearts run to the right from x - 20 with 2 pixels between them: for a picture 8 wide they
  // stand at x - 20, x - 10 and x.
  for (int i = 0; i < n; ++i) world->draw.sprite(h, 0, x - 20 + i * (2 + h->w), y);
}

}  // namespace pelko
