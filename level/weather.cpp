/*
 * Runs the moving scenery of the themes. At night place_theme_decorations adds a stormmaker or an
 * autoscroll, depending on the background. The stormmaker spawns rain on each step and a
 * lightningsheet on each lightning alarm, and both remove themselves. bg paints the scene in a
 * colour worked out from its scheme and a slowly growing phase. autoscroll drifts right and
 * replaces the player with a dead one when the view's edge squeezes or drops them.
 */
#include "level/weather.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/world.h"
#include "game/sounds.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "game/context.h"
#include "game/families.h"
#include "game/kind_refs.h"

namespace pelko {

PK_DEFINE_KIND(stormmaker)
PK_DEFINE_KIND(rain)
PK_DEFINE_KIND(lightningsheet)
PK_DEFINE_KIND(bg)
PK_DEFINE_KIND(autoscroll)

// --- storm -------------------------------------------------------------------

void stormmaker::on_create() {
  visible = false;
  alarm[lightning] = 100 + int(world->rng.irandom(59));
  alarm[rain_sound] = 2;
}

void stormmaker::on_timer(int slot) {
  if (slot == rain_sound) world->audio.play(snd::rain, 10, true);
  if (slot == lightning) {
    // A sheet destroys itself after 100 frames and the next alarm is at least 130 away, so one
    // stormmaker never has two sheets up.
    world->create<lightningsheet>(world->camera.x, world->camera.y);
    world->audio.play(snd::thunder, 20);
    alarm[lightning] = 130 + int(world->rng.irandom(119));
  }
}

void stormmaker::on_step() {
  const pk::Camera& c = world->camera;
  // Drops move as far left as they fall, so the spawn strip runs 480 pixels past the view's right
  // edge; without it the lower right of the view would stay dry.
  for (int i = 0; i < 2; ++i) world->create<rain>(c.x + world->rng.random(c.w + 480), c.y - 8);
}

// The rain sound is started as a loop, so it has to be stopped here.
void stormmaker::on_scene_end() { world->audio.stop(snd::rain); }

void rain::on_create() {
  sprite_index = world->assets.sprite("spr_rain");
  image_speed = 0;
  image_alpha = 0.7;
  depth = -60;
  // Split evenly over both axes: a speed of 3 gives about 2.12 pixels left and 2.12 down a frame.
  double speed = 3 + world->rng.random(1);
  // 225 degrees: down and to the left.
  hspeed = -speed * std::sqrt(0.5);
  vspeed = speed * std::sqrt(0.5);
}

void rain::on_step() {
  if (y > world->scene_height) destroy();
}

void lightningsheet::on_create() {
  depth = -70;
  image_alpha = 0;
  alarm[0] = 100;
  bolt_x_ = world->rng.random(world->camera.w - 32);
  bolt_ = int(world->rng.irandom(1));
}

void lightningsheet::on_step() {
  x = world->camera.x;
  y = world->camera.y;
  // Alpha climbs 0.2 a step to about 1 in five steps, then fades in about five more; the sheet
  // then draws next to nothing until its alarm destroys it.
  if (rising == 1) {
    image_alpha += 0.2;
    if (image_alpha > 0.9) rising = 0;
  } else {
    image_alpha = std::max(0.0, image_alpha - 0.2);
  }
}

void lightningsheet::on_timer(int slot) {
  if (slot == 0) destroy();
}

void lightningsheet::on_draw() {
  if (image_alpha <= 0) return;
  pk::Draw& d = world->draw;
  d.rect_color(x, y, x + world->camera.w, y + world->camera.h, pk::c_white, image_alpha * 0.6,
               false);
  d.sprite_ext(world->assets.sprite("spr_lightning"), bolt_, x + bolt_x_, y, 1, 1, 0, pk::c_white,
               image_alpha);
}

// --- colour-cycling backdrop ---------------------------------------------------

pk::Color bg::colour(int scheme, double phase) {
  // d swings from 0 up to 250 and back as phase runs from 0 to 3.14. Scheme 0 thus goes from 127,
  // 127, 254 down to 2, 2, 4 at the peak.
  double d = std::max(0.0, 250 * std::sin(phase));
  double r, g, b;
  switch (scheme) {
    case 1: r = 127 - d / 2, g = 254 - d, b = 254 - d; break;
    case 2: r = 254 - d, g = 127 - d / 2, b = 169.33 - d / 2; break;
    default: r = 127 - d / 2, g = 127 - d / 2, b = 254 - d; break;
  }
  auto ch = [](double v) { return uint32_t(std::clamp(v, 0.0, 255.0)); };
  // Red sits in the high byte: scheme 0 at phase 0 packs to 0x7F7FFE.
  return (ch(r) << 16) | (ch(g) << 8) | ch(b);
}

void bg::on_create() {
  depth = 1000000;
  scheme = double(world->rng.irandom(2));
}

void bg::on_step() {
  phase += 0.0001;
  // A cycle takes about 31400 steps. The sine is almost 0 at 3.14, so the jump back to 0 does not
  // show.
  if (phase > 3.14) phase = 0;
}

void bg::on_draw() {
  world->draw.rect_color(0, 0, world->scene_width, world->scene_height, colour(int(scheme), phase),
                         1, false);
}

// --- autoscroll ----------------------------------------------------------------

void autoscroll::on_create() {
  visible = false;
  hspeed = 0.5;
}

void autoscroll::on_step() {
  pelko* p = world->first<pelko>();
  const pk::Camera& c = world->camera;
  if (!p) {
    // With no player the marker keeps moving unless a dead player is present.
    if (kinds::deadpelko.exists(*world)) hspeed = 0;
    return;
  }
  // This limit comes before the barrier check, so it holds while the barrier is up too.
  if (p->y < c.y - 48) p->y = c.y - 48;
  const levelparent* lm = level_of(*world).level_manager();
  if (!lm || lm->barrier != 0) return;
  // A thin vertical probe for solids, from just under the player's top to 30 pixels below their y.
  auto crushed = [&](double line_x) {
    return world->on_line(line_x, p->bbox_top() + 2, line_x, p->y + 30, solid::desc()) != nullptr;
  };
  double dead_x = 0, dead_y = p->y;
  bool dies = false;
  // With the view's left edge at 100, a player at 105 probes at 110; a solid there means they are
  // pinned, and the dead player appears at 108.
  if (p->x < c.x + 6 && crushed(p->x + 5)) {
    dies = true;
    dead_x = c.x + 8;
  } else if (p->x > c.x + c.w - 6 && crushed(p->x - 5)) {
    dies = true;
    dead_x = c.x + c.w - 8;
  } else if (p->bbox_top() > c.y + c.h) {
    dies = true;
    dead_x = p->x;
    dead_y = c.y + c.h - 32;
  }
  // The player goes only once the dead one has been created, so a failed creation leaves them in
  // the scene.
  if (dies && kinds::deadpelko.create(*world, dead_x, dead_y)) p->destroy();
}

void place_theme_decorations(pk::World& w, const std::string& background, bool night,
                             double start_x, double start_y) {
  if (!night) return;
  // The first<> tests keep a repeated call from adding a second storm or marker.
  if (background == "bg_forest" && !w.first<stormmaker>()) w.create<stormmaker>(0, 0);
  if (background == "bg_airship" && !w.first<autoscroll>()) w.create<autoscroll>(start_x, start_y);
}

}  // namespace pelko
