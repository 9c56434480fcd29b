#include "entities/powerupsprout.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/assets.h"
#include "engine/world.h"
#include "player/pelko.h"
#include "terrain/block_util.h"
#include "terrain/families.h"

namespace pelko {

PK_DEFINE_KIND(powerupsprout)

namespace {
struct Content {
  double code;
  const char* picture;
  const char* kind;
};
// The codes are stored in level files: their values never change.
constexpr Content kContents[] = {
    {1, "spr_mushrooM1", "mushrooM1"}, {2, "spr_fireflower", "fireflower"},
    {3, "spr_cap", "cap"},             {-39, "spr_cap_leaf", "cap"},
    {-18, "spr_one_up", "one_up"},     {-21, "spr_star", "star"},
    {-23, "spr_spring", "spring"},     {-34, "spr_korrapod", "korrapod"},
    {-60, "spr_wispel", "wispel"},     {-61, "spr_muncher", "muncher"},
    {-62, "spr_rumbo_chase", "rumbo_chase"},
};
constexpr const char* kRotten = "spr_one_up_rotten";  // the night look of the 1-up

// Creates the kind, telling once per kind when this build does not have it.
pk::Instance* make(pk::World& w, std::string kind, double x, double y) {
  // The 1-up's kind name cannot start with a digit in code; accept either.
  if (kind == "one_up" && !kind_named("one_up") && kind_named("1up")) kind = "1up";
  pk::Instance* i = create_named(w, kind.c_str(), x, y);
  if (!i && !kind_named(kind.c_str())) {
    static std::set<std::string> told;
    if (told.insert(kind).second)
      std::fprintf(stderr, "pelko: a block holds a \"%s\", which this game cannot create\n",
                   kind.c_str());
  }
  return i;
}
}  // namespace

std::string sprout_picture(double code) {
  for (const Content& c : kContents)
    if (c.code == code) return c.picture;
  return "";
}

std::string sprout_kind(const std::string& picture) {
  if (picture == kRotten) return "one_up";
  for (const Content& c : kContents)
    if (picture == c.picture) return c.kind;
  return "";
}

void powerupsprout::set_picture(const std::string& name) {
  picture = name;
  sprite_index = name.empty() ? nullptr : world->assets.find_sprite(name);
  image_index = 0;
}

void powerupsprout::on_create() {
  image_speed = 0;
  depth = 10;  // behind the block it comes out of
  auto solid_at = [&](double px, double py) {
    return world->at_point(px, py, solid::desc(), false) != nullptr;
  };
  if (solid_at(x + 8, y - 8)) {
    // The cell above is taken: out to the side away from the walls, or down.
    bool left = solid_at(x - 8, y + 8), right = solid_at(x + 24, y + 8);
    if (left && right) {
      vspeed = 0.5;
    } else if (left) {
      hspeed = 0.5;
    } else if (right) {
      hspeed = -0.5;
    } else {
      pelko* p = player(*world);
      hspeed = (!p || p->x < x) ? -0.5 : 0.5;
    }
  } else {
    vspeed = -0.5;
  }
  alarm[1] = 1;
  alarm[0] = 32;
}

bool powerupsprout::release_at_once() {
  struct AtOnce {
    const char* picture;
    const char* kind;
    double ox, oy, vspeed;
    bool lift;
  };
  static const AtOnce kAtOnce[] = {
      {"spr_cap", "cap", 0, -16, 0, false},
      {"spr_cap_leaf", "cap", 0, -16, 0, false},
      {"spr_korrapod", "korrapod", 8, -16, -1, true},
      {"spr_wispel", "wispel", 8, -16, 0, false},
      {"spr_muncher", "muncher", 0, -16, -1, true},
      {"spr_rumbo_chase", "rumbo_chase", 8, -16, -1, true},
      {"spr_spring", "spring", 0, -16, -0.5, true},
  };
  for (const AtOnce& a : kAtOnce) {
    if (picture != a.picture) continue;
    if (pk::Instance* i = make(*world, a.kind, xstart + a.ox, ystart + a.oy)) {
      if (a.vspeed != 0) i->vspeed = a.vspeed;
      if (a.lift) i->y -= 1;
    }
    return true;
  }
  return false;
}

void powerupsprout::on_timer(int slot) {
  if (slot == 1) {
    world->audio.play("snd_sprout", 4);
    if (picture.empty() || release_at_once()) destroy();
  } else if (slot == 0) {
    std::string k = sprout_kind(picture);
    if (!k.empty()) make(*world, k, x, y);
    destroy();
  }
}

void powerupsprout::on_draw() {
  if (!sprite_index) return;
  world->draw.sprite(sprite_index, image_index, std::round(double(x)), std::round(double(y)));
}

}  // namespace pelko
