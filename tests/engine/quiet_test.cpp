// What the frame skips must never change what happens: contacts remembered
// for still things give the same calls as a plain look every frame, timers
// listed by use run as a walk over every awake instance would, and phases
// skip only kinds without a handler of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

std::vector<std::string>* g_calls = nullptr;
auto g_cell = pktest::block("t_quiet_cell", 16, 16);
// A diamond with two frames: frame 1 is empty, so its touching turns on and off.
auto g_blink = [] {
  auto s = pktest::shape("t_quiet_blink", 16, 16, true,
                         [](int x, int y) { return std::abs(x - 8) + std::abs(y - 8) < 8; }, 2);
  s->frames[1] = pk::Image(16, 16, 0);
  s->build_masks();
  return s;
}();

class QuietTile : public pk::Instance {
  PK_KIND(QuietTile, pk::Instance)
 public:
  static void contacts(pk::ContactTable& t) { t.on<QuietTile>(&QuietTile::touch); }
  void on_create() override { sprite_index = g_cell.get(); }
  void touch(pk::Instance& o) {
    if (g_calls) g_calls->push_back(std::to_string(id) + ">" + std::to_string(o.id));
  }
};
PK_DEFINE_KIND(QuietTile)

// Walks to and fro through the tiles; touches them from its own side too.
class QuietWalker : public QuietTile {
  PK_KIND(QuietWalker, QuietTile)
 public:
  void on_step() override {
    if (x > 300 || x < 0) hspeed = -hspeed;
  }
};
PK_DEFINE_KIND(QuietWalker)

// Still, with an exact mask that blinks between a diamond and nothing.
class QuietBlink : public QuietTile {
  PK_KIND(QuietBlink, QuietTile)
 public:
  void on_create() override {
    sprite_index = g_blink.get();
    image_speed = 0.25;
  }
};
PK_DEFINE_KIND(QuietBlink)

// Large, of a kind the tiles do not mind: it looks at them from its side.
auto g_big = pktest::block("t_quiet_big", 48, 48);
class QuietGhost : public pk::Instance {
  PK_KIND(QuietGhost, pk::Instance)
 public:
  static void contacts(pk::ContactTable& t) { t.on<QuietTile>(&QuietGhost::touch); }
  void on_create() override { sprite_index = g_big.get(); }
  void touch(pk::Instance& o) {
    if (g_calls) g_calls->push_back("ghost>" + std::to_string(o.id));
  }
};
PK_DEFINE_KIND(QuietGhost)

std::vector<std::string> play(bool grid) {
  pktest::Bare w;
  w.world.use_grid = grid;
  std::vector<std::string> calls;
  g_calls = &calls;
  std::vector<pk::Instance*> tiles;
  for (int k = 0; k < 20; ++k) tiles.push_back(w.world.create<QuietTile>(k * 16, 100));
  w.world.create<QuietTile>(40, 108);  // overlaps two of the row for good
  w.world.create<QuietBlink>(152, 92);
  auto* walker = w.world.create<QuietWalker>(0, 90);
  walker->hspeed = 3;
  auto* ghost = w.world.create<QuietGhost>(600, 300);
  auto* spare = w.world.create<QuietTile>(700, 300);
  for (int f = 0; f < 240; ++f) {
    calls.push_back("frame " + std::to_string(f));
    if (f == 50) w.world.set_active(tiles[5], false);  // asleep a while
    if (f == 90) w.world.set_active(tiles[5], true);
    if (f == 120) tiles[8]->destroy();
    if (f == 150) w.world.create<QuietTile>(200, 104);  // a new one onto the row
    if (f == 170) tiles[12]->y = 96;                    // one moved by hand
    if (f == 200) tiles[3]->image_xscale = 2;           // one grown onto its neighbour
    if (f == 220) {
      // Two changes in one cell before the next look: the second brings in
      // a tile from another cell that has not looked since frame 0.
      tiles[14]->y = 92;
      tiles[19]->x = 14 * 16 + 8;
      tiles[19]->y = 100;
    }
    if (f == 230) {
      // A change the tiles do not mind covers a cell; one they do mind,
      // inside what it covered, must still tell them.
      ghost->x = 256;
      ghost->y = 88;
      spare->x = 270;
      spare->y = 100;
    }
    if (f == 234) ghost->destroy();  // gone from over the tiles
    if (f == 236) spare->x = 700;
    w.run(1);
  }
  g_calls = nullptr;
  return calls;
}

TEST(Quiet, RememberedContactsAreTheContactsOfAPlainLook) {
  std::vector<std::string> remembered = play(true), plain = play(false);
  EXPECT_EQ(remembered, plain);
  // The fixture does touch: the lasting overlap every frame, the walker now and then.
  EXPECT_GT(std::count_if(remembered.begin(), remembered.end(),
                          [](const std::string& s) { return s[0] != 'f'; }),
            480);
}

std::vector<std::string> g_timer_log;

class QuietClock : public pk::Instance {
  PK_KIND(QuietClock, pk::Instance)
 public:
  int next = 0;  // id of the one its slot 0 arms
  void on_timer(int s) override {
    g_timer_log.push_back(std::to_string(id) + " slot " + std::to_string(s) + " at " +
                          std::to_string(world->frame));
    if (auto* o = world->find_as<QuietClock>(next)) o->alarm[1] = 1;
    next = 0;
  }
};
PK_DEFINE_KIND(QuietClock)

TEST(Quiet, TimersRunAsAWalkOverEveryAwakeInstanceWould) {
  pktest::Bare w;
  auto* a = w.world.create<QuietClock>(0, 0);
  auto* b = w.world.create<QuietClock>(0, 0);
  auto* c = w.world.create<QuietClock>(0, 0);
  a->next = c->id;  // further on: counts down in this same frame
  c->next = a->id;  // already passed: from the next frame
  a->alarm[0] = 2;
  b->alarm[4] = 3;
  w.run(1);
  w.world.set_active(b, false);  // a sleeping one's slot waits
  g_timer_log.clear();
  w.run(5);
  w.world.set_active(b, true);
  w.run(2);
  std::vector<std::string> want = {"100001 slot 0 at 2", "100003 slot 1 at 2",
                                   "100001 slot 1 at 3", "100002 slot 4 at 8"};
  EXPECT_EQ(g_timer_log, want);
}

class QuietPlain : public pk::Instance {
  PK_KIND(QuietPlain, pk::Instance)
};
PK_DEFINE_KIND(QuietPlain)

class QuietStepper : public QuietPlain {
  PK_KIND(QuietStepper, QuietPlain)
 public:
  void on_step() override {}
  void on_draw() override {}
};
PK_DEFINE_KIND(QuietStepper)

class QuietChild : public QuietStepper {
  PK_KIND(QuietChild, QuietStepper)
 public:
  static constexpr int draw_reach = 3;
};
PK_DEFINE_KIND(QuietChild)

TEST(Quiet, KindsKnowWhichHandlersTheyHave) {
  const pk::KindDesc &plain = QuietPlain::desc(), &stepper = QuietStepper::desc(),
                     &child = QuietChild::desc(), &probe = QuietClock::desc();
  EXPECT_FALSE(plain.has(pk::h_step));
  EXPECT_FALSE(plain.has(pk::h_draw));
  EXPECT_EQ(plain.draw_reach, 0);  // draws its sprite
  EXPECT_TRUE(stepper.has(pk::h_step));
  EXPECT_TRUE(stepper.has(pk::h_draw));
  EXPECT_EQ(stepper.draw_reach, -1);  // draws anything anywhere
  EXPECT_TRUE(child.has(pk::h_step));  // from its parent
  EXPECT_EQ(child.draw_reach, 3);
  EXPECT_TRUE(probe.has(pk::h_timer));
  EXPECT_FALSE(probe.has(pk::h_step) || probe.has(pk::h_begin_step) || probe.has(pk::h_keys) ||
               probe.has(pk::h_end_step));
}

}  // namespace
