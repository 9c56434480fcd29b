// Shared pieces of the engine's tests: a bare headless world (no game kinds
// needed) and hand-made sprites with known shapes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/image.h"
#include "support/test_world.h"

namespace pktest {

// A sprite of w x h pixels whose opaque pixels are those where `solid(x, y)`
// holds, with `frames` identical frames.
inline std::unique_ptr<pk::Sprite> shape(const std::string& name, int w, int h, bool precise,
                                         const std::function<bool(int, int)>& solid,
                                         int frames = 1) {
  auto s = std::make_unique<pk::Sprite>();
  s->name = name;
  s->w = w;
  s->h = h;
  s->precise = precise;
  for (int f = 0; f < frames; ++f) {
    pk::Image img(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (solid(x, y)) img.at(x, y) = 0xFF202020u;
    s->frames.push_back(std::move(img));
  }
  s->build_masks();
  return s;
}

inline std::unique_ptr<pk::Sprite> block(const std::string& name, int w, int h, int frames = 1) {
  return shape(
      name, w, h, false, [](int, int) { return true; }, frames);
}

// A world with an empty 2000 x 600 scene and none of the game's kinds.
struct Bare : pelko::test::TestWorld {
  Bare() : TestWorld(false) { empty_scene(); }
};

inline std::vector<int> ids(const std::vector<pk::Instance*>& v) {
  std::vector<int> out;
  for (auto* i : v) out.push_back(i->id);
  return out;
}

}  // namespace pktest
