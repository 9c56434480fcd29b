// A small level for player tests: a floor of 16 x 16 solids and a player on
// it, keys held and released by their game codes.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets.h"
#include "engine/image.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "game/globals.h"
#include "support/test_world.h"
#include "terrain/blockparent.h"
#include "game/families.h"

namespace pelko::test {

class PlayerLevel : public ::testing::Test {
 public:
  TestWorld tw;
  pk::World& w = tw.world;
  static constexpr double kFloor = 400;  // top of the floor row

  void SetUp() override { tw.empty_scene("rm_test", 3000, 600); }

  template <class K = solid>
  K* cell(double x, double y) {
    K* s = w.create<K>(x, y);
    if (!s->sprite_index) s->sprite_index = cell_sprite();
    return s;
  }
  // Solid cells from x0 to x1 (exclusive) with their tops at `top`.
  void floor(double x0, double x1, double top = kFloor) {
    for (double x = x0; x < x1; x += 16) cell(x, top);
  }
  // A player standing on a top at `top`.
  pelko* player(double x, double top = kFloor) {
    pelko* p = w.create<pelko>(x, top - 32);
    return p;
  }
  void hold(double code) { w.input.raw_key(int(code), true); }
  void let_go(double code) { w.input.raw_key(int(code), false); }
  // One frame with the key going down at its start and up at its end.
  void tap(double code) {
    hold(code);
    step();
    let_go(code);
  }
  void step(int n = 1) { tw.run(n); }
  void theme(const char* picture) { w.backgrounds[0].picture = picture; }
};

}  // namespace pelko::test
