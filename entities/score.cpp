#include "entities/score.h"

#include <algorithm>
#include <cmath>

#include "engine/mathx.h"
#include "engine/world.h"
#include "game/globals.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"

namespace pelko {

PK_DEFINE_KIND(score)

namespace {
struct Rung {
  double points;
  const char* picture;
};
// Handlers 0 to 6 of the ladder; 7 is the extra life and 9 the 10000 bonus.
constexpr Rung kLadder[] = {{200, "spr_score_200"},   {400, "spr_score_400"},
                            {800, "spr_score_800"},   {1000, "spr_score_1000"},
                            {2000, "spr_score_2000"}, {4000, "spr_score_4000"},
                            {8000, "spr_score_8000"}};
constexpr const char* kOneUp = "spr_score_1up";
}  // namespace

void score::on_create() {
  set_sprite(kLadder[0].picture);
  image_speed = 0;
  vspeed = -1;
  friction = 0.0175;
  depth = -100;
}

void score::on_user(int n) {
  if (n >= first_step && n <= last_step) {
    global.score += kLadder[n].points;
    set_sprite(kLadder[n].picture);
  } else if (n == extra_life) {
    if (!level_of(*world).in_editor()) global.liveleves = std::min(global.liveleves + 1, 3.0);
    set_sprite(kOneUp);
    world->audio.stop("snd_1up");
    world->audio.play("snd_1up", 6);
  } else if (n == bonus) {
    global.score += 10000;
  }
}

void score::on_step() {
  if (vspeed != 0) return;
  if (!shows(*this, kOneUp)) {
    destroy();
    return;
  }
  fade += 0.05;
  if (pk::fgt(fade, 1)) destroy();  // twenty steps sum to a hair over 1: not yet
}

void score::on_end_step() {
  // Never above the top strip of the view, so it stays readable.
  double top = world->camera.y + 32;
  if (y < top) y = top;
}

void score::on_draw() {
  if (!sprite_index) return;
  double rx = std::round(double(x)), ry = std::round(double(y));
  world->draw.sprite(sprite_index, 0, rx, ry);
  if (fade > 0) world->draw.sprite_ext(sprite_index, 1, rx, ry, 1, 1, 0, pk::c_white, fade);
}

}  // namespace pelko
