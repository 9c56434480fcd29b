#include "terrain/slopes.h"

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/world.h"

namespace pelko {

PK_DEFINE_KIND(slope_r)
PK_DEFINE_KIND(slope_l)
PK_DEFINE_KIND(islope_r)

namespace {

// The slopes are walked by their exact shape, so the shape must exist even
// where the art is not loaded: a plain triangle of the same name stands in.
template <class Inside>
const pk::Sprite* slope_sprite(pk::Assets& a, const char* name, Inside inside) {
  if (const pk::Sprite* s = a.find_sprite(name)) return s;
  pk::Sprite s;
  s.name = name;
  s.w = s.h = 16;
  s.precise = true;
  pk::Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (inside(x, y)) img.at(x, y) = y == 0 || !inside(x, y - 1) ? 0xFF5A8F29 : 0xFF8A5A32;
  s.frames.push_back(img);
  s.build_masks();
  return a.add_sprite(std::move(s));
}

}  // namespace

void slope_r::on_create() {
  sprite_index =
      slope_sprite(world->assets, "spr_slope_r", [](int x, int y) { return y >= 15 - x; });
  image_speed = 0;
  depth = 10;
}

void slope_l::on_create() {
  sprite_index = slope_sprite(world->assets, "spr_slope_l", [](int x, int y) { return y >= x; });
  image_speed = 0;
  depth = 10;
}

void islope_r::on_create() {
  sprite_index =
      slope_sprite(world->assets, "spr_islope_r", [](int x, int y) { return y <= 15 - x; });
  image_speed = 0;
  depth = 10;
}

}  // namespace pelko
