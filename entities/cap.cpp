#include "entities/cap.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "entities/item_effects.h"
#include "entities/score.h"
#include "game/contents.h"
#include "game/context.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind.h"
#include "game/kind_refs.h"
#include "game/sounds.h"

namespace pelko {

PELKO_DEFINE_KIND(cap, .contents = {3, pic::cap, pic::leaf, -39})

void cap::fields(pk::Fields& f) const {
  Super::fields(f);
  PK_FIELDS(f, onpath, path_speed, path_pos);
}

const char* cap::look() { return global.apariencia == 1 ? pic::leaf : pic::cap; }

// One swing to the right and one back to the left, each a shallow dip: the
// leaf rocks as it comes down.
const std::vector<std::pair<double, double>>& leaf_path() {
  static const std::vector<std::pair<double, double>> path = [] {
    std::vector<std::pair<double, double>> p;
    const double kPi = 3.14159265358979323846;
    for (int i = 0; i <= 32; ++i) {  // to the right, dipping 8 px
      double t = i / 32.0;
      p.emplace_back(32 * t, 8 * std::sin(kPi * t) + 4 * t);
    }
    for (int i = 1; i <= 32; ++i) {  // back to the left
      double t = i / 32.0;
      p.emplace_back(32 - 32 * t, 4 + 8 * std::sin(kPi * t) + 4 * t);
    }
    return p;
  }();
  return path;
}

namespace {
double path_length() {
  const auto& p = leaf_path();
  double len = 0;
  for (size_t i = 1; i < p.size(); ++i)
    len += std::hypot(p[i].first - p[i - 1].first, p[i].second - p[i - 1].second);
  return len;
}
// The point at a distance along the path.
std::pair<double, double> point_at(double d) {
  const auto& p = leaf_path();
  for (size_t i = 1; i < p.size(); ++i) {
    double seg = std::hypot(p[i].first - p[i - 1].first, p[i].second - p[i - 1].second);
    if (d <= seg || i + 1 == p.size()) {
      double t = seg > 0 ? std::clamp(d / seg, 0.0, 1.0) : 0;
      return {p[i - 1].first + (p[i].first - p[i - 1].first) * t,
              p[i - 1].second + (p[i].second - p[i - 1].second) * t};
    }
    d -= seg;
  }
  return p.back();
}
}  // namespace

void cap::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  // It moves on its own: a bumped block does not pop it.
  if (const pk::KindDesc* blocks = kinds::blockparent.get()) t.remove(blocks);
  t.on<playerparent>(&cap::touch_player);
}

bool cap::drifts_up() const {
  const LevelContext lv = level_of(*world);
  return lv.underwater() || (lv.night() && (lv.theme_is("bg_sky") || lv.theme_is("bg_airship")));
}

void cap::on_create() {
  set_sprite(look());
  vspeed = water_flag() == 1 ? -1 : -2;
  image_speed = 0;
  image_index = 0;
  xhist_[0] = xhist_[1] = x;
  alarm[slot_sway] = 16;
}

void cap::on_timer(int slot) {
  if (slot != slot_sway) return;
  vspeed = 0;
  onpath = 1;
  path_speed = drifts_up() ? -kPathSpeed : kPathSpeed;
  path_pos = path_speed < 0 ? path_length() : 0;
  path_x0_ = x;
  path_y0_ = y;
}

// Moves along the path by its speed; at either end the path starts over from
// where the cap is.
void cap::follow_path() {
  double len = path_length();
  auto [ox, oy] = point_at(path_pos);
  path_pos += path_speed;
  bool ended = path_pos > len || path_pos < 0;
  path_pos = std::clamp(path_pos, 0.0, len);
  auto [nx, ny] = point_at(path_pos);
  x += nx - ox;
  y += ny - oy;
  if (ended) path_pos = path_speed < 0 ? len : 0;
}

void cap::on_step() {
  set_sprite(look());
  if (onpath == 1) {
    follow_path();
    if (drifts_up()) {
      gravity = 0;
      vspeed = -0.2;
    } else {
      gravity = 0.2;
      vspeed = std::min(vspeed, 4.0);
    }
    image_index = x > xhist_[1] ? 2 : 1;
  }
  xhist_[1] = xhist_[0];
  xhist_[0] = x;
  if (std::fabs(hspeed) < 0.1)
    hspeed = 0;
  else
    hspeed -= hspeed > 0 ? 0.1 : -0.1;
  if (bbox_top() > world->scene_height && !level_of(*world).editing()) destroy();
}

void cap::touch_player(pk::Instance& other) {
  playerparent& p = static_cast<playerparent&>(other);
  if (score* s = world->create<score>(x, y)) s->user(score::points_1000);
  // By game style and the player's form: the leaf or the cap goes on, and
  // only a big player in the orlan style takes the cap form at once.
  double form = global.powerup;
  bool vetra = global.apariencia == 1, orlan = global.apariencia == 2;
  auto let_go = [&] {
    if (p.holding != 2) p.holding = 0;
  };
  auto puff = [&] { world->create<smoke_cap>(p.x - 8, p.y + 8); };
  auto change = [&](double power, double with_cap) {
    if (auto* t = world->create<pelko_transform2>(p.x, p.y)) {
      t->powerup = power;
      t->cap = with_cap;
      t->picture = sprite_index ? sprite_index.get()->name : std::string();
    }
  };
  if (vetra && form >= 0 && form <= 2) {
    let_go();
    puff();
    change(1, 0);
    world->audio.play(snd::leaf, 5);
  } else if (orlan && (form == 0 || form == 2)) {
    let_go();
    puff();
    change(1, 1);
    world->create<cap_pelko>(p.x, p.y);
    world->audio.play(snd::cap, 5);
  } else if (orlan && form == 1) {
    let_go();
    world->create<cap_pelko>(p.x, p.y);
    puff();
    global.powerup = 3;
    change(0, 1);
    world->audio.play(snd::cap, 5);
  } else {
    world->audio.play(snd::powerup, 5);
  }
  destroy();
}

}  // namespace pelko
