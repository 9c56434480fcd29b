// Instances at rest leave the frame's phases, and that must never change what
// happens: a world where they may rest plays exactly as one where none does,
// state and handler calls alike, while things come near them, call them, arm
// their timers, move them and the view sweeps past.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/world.h"
#include "engine_fixture.h"

namespace {

std::vector<std::string>* g_log = nullptr;
void note(const pk::Instance& i, const std::string& what) {
  if (g_log)
    g_log->push_back(std::to_string(i.world->frame) + " " + std::to_string(i.id) + " " + what);
}

auto g_cell = pktest::block("t_rest_cell", 16, 16, 4);

class RestWalker;

// A cell that looks around itself every step, answers calls and timers, and
// animates; it rests while nothing is near and it is still.
class RestCell : public pk::Instance {
  PK_KIND(RestCell, pk::Instance)
 public:
  int lift = 0;  // frames left of a lift its timer started
  void on_create() override {
    sprite_index = g_cell.get();
    image_speed = 0.3;
  }
  void on_step() override;
  void on_end_step() override {
    if (lift > 0 && --lift == 0) vspeed = 0;
  }
  void on_user(int n) override {
    note(*this, "user " + std::to_string(n));
    image_speed = n == 1 ? 0 : 0.3;
  }
  void on_timer(int slot) override {
    note(*this, "timer " + std::to_string(slot));
    vspeed = -1;
    lift = 3;
  }
  bool at_rest() const override { return lift == 0; }
  // It draws on its own cell: only what the view shows is drawn.
  static constexpr int draw_reach = 0;
  void on_draw() override { note(*this, "drawn at " + std::to_string(int(world->camera.x))); }
};
PK_DEFINE_KIND(RestCell)

// Walks along the row of cells and back, calling one it stands on now and then.
class RestWalker : public pk::Instance {
  PK_KIND(RestWalker, pk::Instance)
 public:
  void on_create() override { sprite_index = g_cell.get(); }
  void on_step() override {
    // Now and then it leaps far, onto cells that rest: they see it this step.
    if (world->frame % 70 == 0) x = std::fmod(double(x) + 700 - low, high - low) + low;
    x += hspeed_here;
    if (x > high || x < low) hspeed_here = -hspeed_here;
    if (world->frame % 37 == 0)
      if (pk::Instance* c = world->place(*this, x, y + 8, RestCell::desc())) c->user(2);
  }
  double hspeed_here = 5;
  double low = 40, high = 1900;  // where it walks
};
PK_DEFINE_KIND(RestWalker)

void RestCell::on_step() {
  // What stands just above it, found as soon as it has got there.
  if (pk::Instance* w = world->place(*this, x, y - 12, RestWalker::desc()))
    note(*this, "sees " + std::to_string(w->id) + " at " + std::to_string(int(w->x)));
}

struct Played {
  std::vector<std::string> log, dumps;
  size_t most_resting = 0;
};

Played play(bool rest) {
  pktest::Bare w;
  w.world.rest_allowed = rest;
  Played r;
  g_log = &r.log;
  // One walker made before the cells (it acts first in a phase), one after.
  auto* early = w.world.create<RestWalker>(1000, 138);
  std::vector<RestCell*> cells;
  for (int k = 0; k < 120; ++k) cells.push_back(w.world.create<RestCell>(k * 16, 150));
  early->low = 1100;  // the cells between the two rest until the view sweeps over them
  auto* late = w.world.create<RestWalker>(300, 138);
  late->hspeed_here = -3;
  late->high = 400;
  for (int f = 0; f < 400; ++f) {
    if (f == 30) cells[100]->user(1);         // a far one called
    if (f == 45) cells[90]->alarm[0] = 5;     // a far one's timer armed
    if (f == 80) cells[70]->x = cells[70]->x + 1;  // a far one moved by hand
    if (f == 120) cells[110]->destroy();      // and one gone
    if (f == 150) w.world.set_active(cells[60], false);
    if (f == 170) w.world.set_active(cells[60], true);
    if (f == 190) early->x = 1500;            // jumps next to sleeping ones
    if (f >= 200) w.world.camera.x = std::min(1600.0, w.world.camera.x + 8);  // the view sweeps
    w.run(1);
    r.most_resting = std::max(r.most_resting, w.world.resting_count());
    // What every frame leaves, and every few frames the whole state dump (the
    // image index of one at rest is counted there, not kept up frame by frame).
    std::string state;
    for (pk::Instance* i : w.world.created_since(0))
      state += std::to_string(i->id) + ":" + std::to_string(double(i->x)) + "," +
               std::to_string(double(i->y)) + "," + std::to_string(i->vspeed) + "," +
               std::to_string(i->alarm[size_t(0)]) + "," + std::to_string(i->active()) + ";";
    r.dumps.push_back(f % 8 == 7 ? w.world.dump().dump() : state);
  }
  g_log = nullptr;
  return r;
}

// The same states, dump by dump (one every `every` frames), and the same calls.
template <class Run>
void expect_alike(const Run& resting, const Run& plain, size_t every) {
  ASSERT_EQ(resting.dumps.size(), plain.dumps.size());
  for (size_t d = 0; d < plain.dumps.size(); ++d)
    ASSERT_EQ(resting.dumps[d], plain.dumps[d]) << "after frame " << (d + 1) * every;
  EXPECT_EQ(resting.log, plain.log);
}

TEST(Rest, AWorldWithRestingInstancesPlaysAsOneWithout) {
  Played resting = play(true), plain = play(false);
  expect_alike(resting, plain, 1);
  // The fixture does what it means to: most cells rest, and the walkers are
  // seen, called and timed cells answer.
  EXPECT_GT(resting.most_resting, 60u);
  EXPECT_EQ(plain.most_resting, 0u);
  EXPECT_GT(plain.log.size(), 100u);
}

// A lamp far along the row that blinks by its timer now and then, and looks
// for the walker above it every step: a blink changes nothing its phases
// would act on, so it may go straight back to rest, but only as long as no
// one is near.
class RestLamp : public pk::Instance {
  PK_KIND(RestLamp, pk::Instance)
 public:
  int blinks = 0;
  void on_create() override {
    sprite_index = g_cell.get();
    image_speed = 0;
    alarm[0] = 5 + int(id % 7);
  }
  // Lamps it reads the timers of as it blinks: one made before it and one
  // after, counted before and after it in a timer phase.
  const RestLamp* before = nullptr;
  const RestLamp* after = nullptr;
  void on_timer(int) override {
    image_index = image_index == 0 ? 1 : 0;
    alarm[0] = 3 + int(world->rng.random(9));
    ++blinks;
    note(*this, "blink " + std::to_string(int(image_index)));
    for (const RestLamp* o : {before, after})
      if (o && o->alive()) note(*this, "reads " + std::to_string(o->alarm[size_t(0)]));
  }
  void on_step() override {
    if (pk::Instance* w = world->place(*this, x, y - 12, RestWalker::desc()))
      note(*this, "lamp sees " + std::to_string(w->id));
  }
  bool at_rest() const override { return true; }
  static constexpr int draw_reach = 0;
};
PK_DEFINE_KIND(RestLamp)

struct Lit {
  std::vector<std::string> log, dumps;
  size_t resting_after_blinks = 0;  // frames where every far lamp rested right after blinking
};

Lit light(bool rest) {
  pktest::Bare w;
  w.world.rest_allowed = rest;
  Lit r;
  g_log = &r.log;
  std::vector<RestLamp*> lamps;
  for (int k = 0; k < 100; ++k) lamps.push_back(w.world.create<RestLamp>(k * 16, 150));
  for (size_t k = 3; k + 3 < lamps.size(); ++k) {
    lamps[k]->before = lamps[k - 3];
    lamps[k]->after = lamps[k + 3];
  }
  auto* walker = w.world.create<RestWalker>(1200, 138);
  walker->low = 1100;
  walker->high = 1580;
  for (int f = 0; f < 300; ++f) {
    std::vector<int> before;
    for (RestLamp* l : lamps) before.push_back(l->blinks);
    if (f == 200) walker->x = 900;  // among lamps that rested through their blinks
    w.run(1);
    bool all = true;
    for (size_t k = 45; k < 60; ++k)  // far from the view and from the walker
      if (lamps[k]->blinks != before[k] && !w.world.resting(*lamps[k])) all = false;
    if (f > 40 && f < 200 && all) ++r.resting_after_blinks;
    if (f % 4 == 3) r.dumps.push_back(w.world.dump().dump());
  }
  g_log = nullptr;
  return r;
}

TEST(Rest, ATimerThatLeavesItStillKeepsItAtRestAndChangesNothing) {
  Lit resting = light(true), plain = light(false);
  expect_alike(resting, plain, 4);
  // The far lamps blink while at rest, and the walker dropped among them is seen.
  EXPECT_GT(resting.resting_after_blinks, 100u);
  EXPECT_NE(std::find_if(resting.log.begin(), resting.log.end(),
                         [](const std::string& l) { return l.find("lamp sees") != std::string::npos; }),
            resting.log.end());
}

}  // namespace
