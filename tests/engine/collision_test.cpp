// Families, contact tables, activation, box and exact collision, and the
// spatial grid agreeing with a plain scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// Checks which instances the world finds, wakes and lets touch each other. Small kinds with
// hand-made sprites give cases whose answers can be worked out by hand, and two long tests run a
// seeded random mix of actions and compare the world with a simple model or with its own search
// without the grid. The sprites here are shared by the tests and lent to instances as plain
// pointers, so they must outlive every world. The contact handlers report through g_log, which is
// shared too and has to be cleared before a run that is checked.
auto g_box = pktest::block("t_col_box", 16, 16);
// Two triangles that fill the same 8 x 8 box but never share a pixel at the
// same position: the upper-left one has x + y <= 6, the lower-right x + y >= 8.
auto g_upper = pktest::shape("t_col_upper", 8, 8, true, [](int x, int y) { return x + y <= 6; });
auto g_lower = pktest::shape("t_col_lower", 8, 8, true, [](int x, int y) { return x + y >= 8; });
// The same pixels with precise off: now the boxes alone decide, so pairs that miss above count as
// hits.
auto g_upper_box =
    pktest::shape("t_col_upper_b", 8, 8, false, [](int x, int y) { return x + y <= 6; });
auto g_lower_box =
    pktest::shape("t_col_lower_b", 8, 8, false, [](int x, int y) { return x + y >= 8; });
// A rim one pixel thick round a hole of 10 x 10 pixels, from 1 to 10 each way.
auto g_ring = pktest::shape("t_col_ring", 12, 12, true,
                            [](int x, int y) { return x == 0 || y == 0 || x == 11 || y == 11; });

// Handler names in the order they were called. It outlives each world, so what one run logs is
// still there for the next.
std::vector<std::string> g_log;

// The base of the test families. steps and draws show whether the engine called the instance in a
// frame, and memo is written by tests alone, so a changed value would mean that sleeping lost
// state.
class Thing : public pk::Instance {
  PK_KIND(Thing, pk::Instance)
 public:
  int steps = 0, draws = 0;
  double memo = 0;
  void on_create() override { sprite_index = g_box.get(); }
  void on_step() override { ++steps; }
  void on_draw() override { ++draws; }
};
PK_DEFINE_KIND(Thing)

class Crate : public Thing {
  PK_KIND(Crate, Thing)
};
PK_DEFINE_KIND(Crate)

class SmallCrate : public Crate {
  PK_KIND(SmallCrate, Crate)
};
PK_DEFINE_KIND(SmallCrate)

class Coin : public Thing {
  PK_KIND(Coin, Thing)
};
PK_DEFINE_KIND(Coin)

TEST(Family, QueriesFollowTheParentChain) {
  // The four stand 100 apart and are 16 wide, so a query placed at one of them can meet no other.
  pktest::Bare w;
  auto* t = w.world.create<Thing>(0, 0);
  auto* c = w.world.create<Crate>(100, 0);
  auto* s = w.world.create<SmallCrate>(200, 0);
  auto* coin = w.world.create<Coin>(300, 0);
  EXPECT_TRUE(s->is<Crate>());
  EXPECT_TRUE(s->is<Thing>());
  EXPECT_FALSE(c->is<SmallCrate>());
  EXPECT_FALSE(coin->is<Crate>());
  EXPECT_EQ(pktest::ids(w.world.all(Thing::desc())),
            (std::vector<int>{t->id, c->id, s->id, coin->id}));
  EXPECT_EQ(pktest::ids(w.world.all(Crate::desc())), (std::vector<int>{c->id, s->id}));
  EXPECT_EQ(w.world.count(SmallCrate::desc()), 1);
  // place() asks what t would meet if it stood at 200, 0; t itself stays at 0, 0. A SmallCrate
  // answers for its parent Crate.
  EXPECT_EQ(w.world.place(*t, 200, 0, Crate::desc()), s);
  EXPECT_EQ(w.world.place(*t, 300, 0, Crate::desc()), nullptr);
  // The id exists but belongs to a Coin, so the typed lookup gives null instead of a wrongly cast
  // pointer.
  EXPECT_EQ(w.world.find_as<Crate>(coin->id), nullptr);
  EXPECT_EQ(w.world.find_as<Crate>(s->id), s);
}

// --- contact tables

class Hero : public Thing {
  PK_KIND(Hero, Thing)
 public:
  // The parent's entries go in first, so that the ones added after them can take their place.
  static void contacts(pk::ContactTable& t) {
    Super::contacts(t);
    t.on<Crate>(&Hero::crate);
    t.on<Coin>(&Hero::coin);
  }
  void crate(pk::Instance&) { g_log.push_back("hero crate"); }
  void coin(pk::Instance&) { g_log.push_back("hero coin"); }
};
PK_DEFINE_KIND(Hero)

class BigHero : public Hero {
  PK_KIND(BigHero, Hero)
 public:
  // Crate already has an entry from Hero; adding it again replaces that one, and the Coin entry
  // stays as inherited.
  static void contacts(pk::ContactTable& t) {
    Super::contacts(t);
    t.on<Crate>(&BigHero::smash);
  }
  void smash(pk::Instance& o) {
    g_log.push_back("big smash");
    o.destroy();
  }
};
PK_DEFINE_KIND(BigHero)

TEST(Contacts, AChildReplacesOneEntryAndKeepsTheOthers) {
  struct Case {
    bool big;
    std::vector<std::string> log;
    int crates_left;
  };
  const Case cases[] = {
      {false, {"hero crate", "hero coin"}, 1},
      {true, {"big smash", "hero coin"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.big);
    pktest::Bare w;
    // At 104 and 96 the crate and the coin each overlap the hero's box, 100 to 116, by 12 pixels,
    // so one frame brings both contacts.
    w.world.create<SmallCrate>(104, 100);  // a crate by family
    w.world.create<Coin>(96, 100);
    if (c.big)
      w.world.create<BigHero>(100, 100);
    else
      w.world.create<Hero>(100, 100);
    // Drops what the case before has logged.
    g_log.clear();
    w.run(1);
    EXPECT_EQ(g_log, c.log);
    EXPECT_EQ(w.world.count(Crate::desc()), c.crates_left);
  }
  // Two and not three: the replaced Crate entry and the inherited Coin entry.
  EXPECT_EQ(BigHero::desc().contacts().entries().size(), 2u);
}

// --- activation

TEST(Activation, ByRegionBringsBackOnlyWhatMeetsTheRectangle) {
  pktest::Bare w;
  // 16 x 16 boxes with their origin at the top-left.
  auto* inside = w.world.create<Thing>(120, 120);
  auto* overlapping = w.world.create<Thing>(90, 90);  // reaches 105, 105
  auto* touching = w.world.create<Thing>(84, 100);    // ends at 99.999...: just outside
  auto* far = w.world.create<Thing>(600, 100);
  auto* keep = w.world.create<Thing>(900, 100);
  inside->memo = 7;
  inside->alarm[2] = 5;
  // The argument is the one instance left awake.
  w.world.deactivate_all(keep);
  EXPECT_EQ(pktest::ids(w.world.all(Thing::desc())), (std::vector<int>{keep->id}));
  // The arguments are left, top, width and height, so this covers 100 to 200 both ways. keep lies
  // outside at 900 and must stay awake, since activation puts nothing to sleep.
  w.world.activate_region(100, 100, 100, 100);
  EXPECT_EQ(pktest::ids(w.world.all(Thing::desc())),
            (std::vector<int>{inside->id, overlapping->id, keep->id}));
  EXPECT_FALSE(touching->active());
  EXPECT_FALSE(far->active());
  EXPECT_EQ(inside->memo, 7);
  EXPECT_EQ(inside->alarm[2], 5);
}

TEST(Activation, DeactivatedInstancesNeitherStepDrawNorCollideAndKeepTheirState) {
  pktest::Bare w;
  auto* a = w.world.create<Thing>(100, 100);
  auto* b = w.world.create<Thing>(104, 104);
  a->memo = 3.5;
  // Five frames would use up this alarm and, at the speed below, move the instance to 105, so an
  // unchanged 2 and 100 prove that it was skipped.
  a->alarm[0] = 2;
  a->hspeed = 1;
  w.world.set_active(a, false);
  w.run(5);
  EXPECT_EQ(a->steps, 0);
  EXPECT_EQ(a->draws, 0);
  EXPECT_EQ(b->steps, 5);
  EXPECT_DOUBLE_EQ(a->x, 100);
  EXPECT_EQ(a->alarm[0], 2);
  // The boxes at 100 and 104 overlap, so only sleep can explain the miss. It also shows that b
  // does not meet itself.
  EXPECT_FALSE(w.world.place_meeting(*b, b->x, b->y, Thing::desc()));
  // b begins at 104, so a is the only one that could cover this point.
  EXPECT_EQ(w.world.at_point(101, 101, Thing::desc()), nullptr);
  // Lookup by id does not see a sleeper either; waking it below goes through the pointer kept from
  // its creation.
  EXPECT_EQ(w.world.find(a->id), nullptr);
  w.world.set_active(a, true);
  EXPECT_EQ(w.world.place(*b, b->x, b->y, Thing::desc()), a);
  // One frame moves it from 100 to 101: the five it slept through are not made up for.
  w.run(1);
  EXPECT_EQ(a->steps, 1);
  EXPECT_DOUBLE_EQ(a->x, 101);
  EXPECT_DOUBLE_EQ(a->memo, 3.5);
}

// --- box and exact collision

class Shape : public pk::Instance {
  PK_KIND(Shape, pk::Instance)
};
PK_DEFINE_KIND(Shape)

// Every way of putting instances to sleep and waking them, mixed with
// instances made and removed (asleep too) and frames run, against a plain
// model of which instances should be awake.
TEST(Activation, EveryWayOfSleepingAndWakingAgreesWithAPlainModel) {
  pktest::Bare w;
  // The world's own generator, seeded so that each run makes the same choices and a failing round
  // can be repeated.
  auto& rng = w.world.rng;
  rng.reseed(77);
  std::vector<pk::Instance*> alive;
  // Adds to alive but not to the awake model, so a caller has to add the id there itself. irandom
  // includes its upper bound: 2 gives 0, 1 or 2.
  auto spawn = [&] {
    double x = rng.range(0, 1900), y = rng.range(0, 550);
    switch (rng.irandom(2)) {
      case 0: alive.push_back(w.world.create<Thing>(x, y)); break;
      case 1: alive.push_back(w.world.create<Crate>(x, y)); break;
      default: alive.push_back(w.world.create<Coin>(x, y)); break;
    }
  };
  for (int k = 0; k < 120; ++k) spawn();
  std::vector<int> awake;  // the model: ids that should be active
  for (auto* i : alive) awake.push_back(i->id);
  // The region's rule, with its uneven edges. For a region from 100 to 200, a box from 84 to 100
  // is out, since its right edge must pass 100, while a box starting at exactly 200 is in.
  auto meets = [](const pk::Instance& i, double x, double y, double wd, double h) {
    pk::Box b = i.box();  // the 16 x 16 box of every kind here
    return b.l <= x + wd && b.r > x && b.t <= y + h && b.b > y;
  };
  // Erasing first keeps an id from standing twice in the model when an instance that is already
  // awake is woken again.
  auto set = [&](pk::Instance* i, bool on) {
    std::erase(awake, i->id);
    if (on) awake.push_back(i->id);
  };
  const pk::KindDesc* fams[] = {&Thing::desc(), &Crate::desc(), &Coin::desc()};
  for (int round = 0; round < 300; ++round) {
    const pk::KindDesc& fam = *fams[rng.irandom(2)];
    const pk::KindDesc& other = *fams[rng.irandom(2)];
    double x = rng.range(0, 1600), y = rng.range(0, 400), wd = rng.range(50, 400),
           h = rng.range(50, 200);
    bool inside = rng.irandom(1) == 0;
    // Drawn from the living, asleep or awake, so sleepers are also put to sleep again and waking
    // ones woken.
    pk::Instance* pick = alive[size_t(rng.irandom(long(alive.size()) - 1))];
    switch (rng.irandom(11)) {
      case 0:
        w.world.set_active(pick, false);
        set(pick, false);
        break;
      case 1:
        w.world.deactivate_kind(fam);
        for (auto* i : alive)
          if (i->is(fam)) set(i, false);
        break;
      case 2:
        // With inside false the call takes the instances that do not meet the region, hence the
        // comparison with inside below.
        w.world.deactivate_region(x, y, wd, h, inside);
        for (auto* i : alive)
          if (meets(*i, x, y, wd, h) == inside) set(i, false);
        break;
      case 3:
        // pick is left as it was: if it already slept it is not woken, so the model does not touch
        // it.
        w.world.deactivate_all(pick);
        for (auto* i : alive)
          if (i != pick) set(i, false);
        break;
      case 4:
        w.world.set_active(pick, true);
        set(pick, true);
        break;
      case 5:
        w.world.activate_kind(fam);
        for (auto* i : alive)
          if (i->is(fam)) set(i, true);
        break;
      case 6:
        // Two families in one call. They may be the same, or one may contain the other, as Thing
        // contains Crate, and an instance in both must still be listed once.
        w.world.activate_kinds({&fam, &other});
        for (auto* i : alive)
          if (i->is(fam) || i->is(other)) set(i, true);
        break;
      case 7:
        w.world.activate_region(x, y, wd, h, inside);
        for (auto* i : alive)
          if (meets(*i, x, y, wd, h) == inside) set(i, true);
        break;
      case 8:
        // Waking everyone wipes out the mix built up so far, so it happens in just one of four
        // draws of this case.
        if (rng.irandom(3) == 0) {
          w.world.activate_all();
          for (auto* i : alive) set(i, true);
        }
        break;
      case 9:  // removed, awake or asleep
        // A destroyed instance must vanish from queries at once, yet its id is still read two
        // lines down, so the object has to remain until the frame's end.
        pick->destroy();
        std::erase(alive, pick);
        std::erase(awake, pick->id);
        break;
      case 10:
        spawn();
        awake.push_back(alive.back()->id);
        break;
      default:
        w.run(1);
        break;
    }
    // The world lists ids in rising order, whereas set() appends a woken id at the end.
    std::sort(awake.begin(), awake.end());
    ASSERT_EQ(pktest::ids(w.world.all(pk::Instance::desc())), awake) << "round " << round;
    // A frame at regular rounds, so that the removal of the dead is mixed in even if the random
    // choice seldom runs one.
    if (round % 7 == 0) w.run(1);
  }
}

// Woken ones join the active list at its end, out of id order, until it is
// next read; removals at the end of the frame find the dead in either part.
TEST(Activation, TheDeadLeaveAnActiveListWithWokenOnesAtItsEnd) {
  pktest::Bare w;
  std::vector<pk::Instance*> made;
  for (int k = 0; k < 30; ++k) made.push_back(w.world.create<Thing>(20.0 * k, 40));
  for (int k = 3; k < 8; ++k) w.world.set_active(made[size_t(k)], false);
  ASSERT_EQ(w.world.all(Thing::desc()).size(), 25u);  // read: the sleepers leave the list
  for (int k = 3; k < 8; ++k) w.world.set_active(made[size_t(k)], true);  // back, at its end
  std::vector<int> expect;
  // Rising id order is expected, although 3 to 7 came back at the end of the list.
  for (int k = 0; k < 30; ++k)
    if (k != 5 && k != 12 && k != 29) expect.push_back(made[size_t(k)]->id);
  made[5]->destroy();   // among the woken
  made[12]->destroy();  // in the part kept by id
  made[29]->destroy();  // the last
  w.run(1);
  EXPECT_EQ(pktest::ids(w.world.all(Thing::desc())), expect);
  EXPECT_EQ(w.world.count(Thing::desc()), 27);
  EXPECT_EQ(w.world.first(Thing::desc()), made[0]);
}

TEST(Collision, ExactShapesWhoseBoxesOverlapButPixelsDoNot) {
  // At dx 2 the lower triangle's pixels satisfy x + y >= 6 in the upper one's coordinates, which
  // meets x + y <= 6 along one diagonal. At dx 1 the bound is 7 and at -3 it is 11, so no pixel is
  // shared.
  struct Case {
    bool precise;
    double dx;  // the lower triangle's offset to the left
    bool hit;
  };
  const Case cases[] = {
      {true, 0, false}, {true, 1, false}, {true, 2, true},  {true, -3, false},
      {false, 0, true}, {false, 1, true}, {false, 2, true}, {false, -3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "precise " << c.precise << " dx " << c.dx);
    pktest::Bare w;
    auto* a = w.world.create<Shape>(100, 100);
    auto* b = w.world.create<Shape>(100 - c.dx, 100);
    a->sprite_index = c.precise ? g_upper.get() : g_upper_box.get();
    b->sprite_index = c.precise ? g_lower.get() : g_lower_box.get();
    // The boxes overlap in each case, so a miss can only come from the pixels.
    ASSERT_TRUE(a->box().overlaps(b->box()));
    EXPECT_EQ(w.world.place_meeting(*a, a->x, a->y, Shape::desc()), c.hit);
    // Asked from the other side too, since the answer must not depend on which of the two does the
    // asking.
    EXPECT_EQ(w.world.place_meeting(*b, b->x, b->y, Shape::desc()), c.hit);
  }
}

TEST(Collision, PointsInsideAHollowShape) {
  pktest::Bare w;
  auto* r = w.world.create<Shape>(50, 50);
  // Placed at 50, 50, the ring ends at 62 and its hole reaches from 51 to 61. The rectangle and
  // the line from 53 to 58 therefore lie wholly in the hole, while the line from 40 to 56 crosses
  // the left rim.
  r->sprite_index = g_ring.get();
  EXPECT_EQ(w.world.at_point(50.5, 55, Shape::desc(), true), r);       // on the rim
  EXPECT_EQ(w.world.at_point(55, 55, Shape::desc(), true), nullptr);   // the hole
  EXPECT_EQ(w.world.at_point(55, 55, Shape::desc(), false), r);        // box only
  EXPECT_EQ(w.world.at_point(62, 55, Shape::desc(), false), nullptr);  // past the right edge
  EXPECT_EQ(w.world.in_rect(53, 53, 58, 58, Shape::desc(), true), nullptr);
  EXPECT_EQ(w.world.in_rect(53, 53, 58, 58, Shape::desc(), false), r);
  EXPECT_EQ(w.world.on_line(40, 55, 56, 55, Shape::desc(), true), r);
  EXPECT_EQ(w.world.on_line(53, 53, 58, 58, Shape::desc(), true), nullptr);
}

// --- the grid against a plain scan

auto g_wide = pktest::block("t_col_wide", 100, 12);
auto g_small = pktest::block("t_col_small", 4, 4);

// Changes speed each step and now and then mirrors, stretches or jumps, so its box alters in the
// ways the grid has to follow. Its numbers come from the world's generator, which keeps the run
// repeatable.
class Mover : public pk::Instance {
  PK_KIND(Mover, pk::Instance)
 public:
  void on_step() override {
    auto& r = world->rng;
    hspeed = r.range(-9, 9);
    vspeed = r.range(-9, 9);
    if (r.irandom(40) == 0) image_xscale = -image_xscale;
    if (r.irandom(60) == 0) image_yscale = r.range(0.5, 3);
    if (r.irandom(80) == 0) x = r.range(-300, 2300);  // jumps far, even off the scene
  }
};
PK_DEFINE_KIND(Mover)

class OtherMover : public Mover {
  PK_KIND(OtherMover, Mover)
};
PK_DEFINE_KIND(OtherMover)

TEST(Grid, AgreesWithAPlainScanForEveryQuery) {
  pktest::Bare w;
  auto& rng = w.world.rng;
  rng.reseed(4242);
  // The null entry makes instances without a sprite, which the queries must handle as well.
  const pk::Sprite* sprites[] = {g_box.get(),  g_upper.get(), g_lower.get(), g_ring.get(),
                                 g_wide.get(), g_small.get(), nullptr};
  auto spawn = [&] {
    pk::Instance* m = rng.irandom(2) == 0
                          ? w.world.create<OtherMover>(rng.range(0, 2000), rng.range(0, 600))
                          : w.world.create<Mover>(rng.range(0, 2000), rng.range(0, 600));
    m->sprite_index = sprites[rng.irandom(6)];
    // A negative scale puts the box to the left of the origin.
    if (rng.irandom(5) == 0) m->image_xscale = -1.5;
  };
  for (int k = 0; k < 300; ++k) spawn();
  const pk::KindDesc* fams[] = {&Mover::desc(), &OtherMover::desc(), &pk::Instance::desc()};
  int compared = 0;
  for (int frame = 0; frame < 40; ++frame) {
    w.run(1);
    // Some come and go every frame, some sleep.
    auto all = w.world.all(Mover::desc());
    // The same instance may be drawn twice, so a second destroy() in one frame has to do no harm.
    for (int k = 0; k < 3 && !all.empty(); ++k)
      all[size_t(rng.irandom(long(all.size()) - 1))]->destroy();
    for (int k = 0; k < 3; ++k) spawn();
    // Sleepers from frame 5 wake at frame 9, so the queries of frames 5 to 8 run with some asleep;
    // the same repeats every ten frames.
    if (frame % 10 == 5) w.world.deactivate_region(rng.range(0, 1800), 0, 200, 600);
    if (frame % 10 == 9) w.world.activate_all();
    // Read again, so that no destroyed or sleeping instance is picked as self.
    all = w.world.all(Mover::desc());
    for (int q = 0; q < 30; ++q) {
      const pk::KindDesc& fam = *fams[rng.irandom(2)];
      pk::Instance* self = all[size_t(rng.irandom(long(all.size()) - 1))];
      double px = rng.range(-100, 2100), py = rng.range(-100, 700);
      // Either offset may be negative, so the second corner can lie left of or above the first.
      double qx = px + rng.range(-150, 150), qy = py + rng.range(-150, 150);
      bool precise = rng.irandom(1) == 1;
      // Puts the answers of all queries into one row of numbers. 0 stands for nothing found, and
      // -1 and -2 close the two lists, so an id missing from a list cannot be hidden by the answer
      // after it. use_grid keeps the value set here after the call.
      auto ask = [&](bool grid) {
        w.world.use_grid = grid;
        std::vector<int> out;
        auto id = [](pk::Instance* i) { return i ? i->id : 0; };
        out.push_back(id(w.world.place(*self, px, py, fam)));
        for (int i : pktest::ids(w.world.place_all(*self, px, py, fam))) out.push_back(i);
        out.push_back(-1);
        out.push_back(id(w.world.at_point(px, py, fam, precise)));
        out.push_back(id(w.world.in_rect(px, py, qx, qy, fam, precise, self)));
        for (int i : pktest::ids(w.world.all_in_rect(px, py, qx, qy, fam, precise)))
          out.push_back(i);
        out.push_back(-2);
        out.push_back(id(w.world.on_line(px, py, qx, qy, fam, precise, self)));
        out.push_back(id(w.world.nearest(px, py, fam, self)));
        return out;
      };
      // The line test against sampling the whole line point by point: the
      // lowest id met at any sample is the one the line meets first by id.
      {
        double steps = std::max(1.0, std::ceil(std::max(std::fabs(qx - px), std::fabs(qy - py))));
        int want = 0;
        for (double k = 0; k <= steps; ++k) {
          pk::Instance* h = w.world.at_point(px + (qx - px) * k / steps, py + (qy - py) * k / steps,
                                             fam, precise, self);
          if (h && (!want || h->id < want)) want = h->id;
        }
        pk::Instance* got = w.world.on_line(px, py, qx, qy, fam, precise, self);
        ASSERT_EQ(got ? got->id : 0, want) << "frame " << frame << " query " << q;
      }
      auto with_grid = ask(true);
      auto plain = ask(false);
      ASSERT_EQ(with_grid, plain) << "frame " << frame << " query " << q;
      ++compared;
    }
  }
  // The last ask() left the grid off, and the region check below is about the grid.
  w.world.use_grid = true;
  EXPECT_EQ(compared, 40 * 30);
  // Region activation looks its candidates up in the grid: it must wake
  // exactly what a plain look at every box finds.
  std::vector<int> want;
  // Frame 39 woke everyone, so this list covers each living instance.
  for (auto* i : w.world.all(pk::Instance::desc())) {
    pk::Box b = i->box();
    // Without a valid box the position itself is tested, and there both edges of the region count
    // as inside.
    bool meets = b.valid ? b.l <= 800 && b.r > 500 && b.t <= 300 && b.b > 100
                         : i->x >= 500 && i->x <= 800 && i->y >= 100 && i->y <= 300;
    if (meets) want.push_back(i->id);
  }
  // Two empty lists would agree and prove nothing.
  ASSERT_FALSE(want.empty());
  w.world.deactivate_all();
  w.world.activate_region(500, 100, 300, 200);
  EXPECT_EQ(pktest::ids(w.world.all(pk::Instance::desc())), want);
}

// Far-off and broken positions, and areas far wider than the scene, answer
// as a plain scan does (and at once).
TEST(Grid, FarPositionsAndHugeAreas) {
  pktest::Bare w;
  auto* near = w.world.create<Thing>(100, 100);
  auto* far = w.world.create<Thing>(3.0e12, -7.0e11);
  auto* lost = w.world.create<Thing>(0, 0);
  // No comparison with NaN holds, so this one must be absent even from the widest area.
  lost->y = std::nan("");
  auto* wide = w.world.create<Thing>(0, 300);
  // 16 pixels times a million: the box runs from 0 to 16,000,000, which is why the point at 5.0e6
  // finds it.
  wide->image_xscale = 1.0e6;
  for (bool grid : {true, false}) {
    SCOPED_TRACE(grid);
    w.world.use_grid = grid;
    EXPECT_EQ(pktest::ids(w.world.all_in_rect(-1e15, -1e15, 1e15, 1e15, Thing::desc())),
              (std::vector<int>{near->id, far->id, wide->id}));
    EXPECT_EQ(w.world.at_point(3.0e12 + 1, -7.0e11 + 1, Thing::desc()), far);
    EXPECT_EQ(w.world.at_point(5.0e6, 305, Thing::desc()), wide);
    // Two thousand million pixels long: testing it pixel by pixel would take far too long.
    EXPECT_EQ(w.world.on_line(-1e9, 310, 1e9, 310, Thing::desc()), wide);
    EXPECT_EQ(w.world.place(*near, 3.0e12, -7.0e11, Thing::desc()), far);
  }
  w.world.use_grid = true;
  // Frames must also get through with the far and the NaN positions present.
  w.run(2);
  EXPECT_EQ(near->steps, 2);
}

}  // namespace

// A frame index damaged to NaN, infinity or a negative number (a bad file, a
// division by zero) still collides and draws, as a frame of the sprite.
TEST(DamagedValues, FrameIndexOutOfRangeStillCollidesAsAFrame) {
  pktest::Bare t;
  auto ring = pktest::shape("t_dmg_ring", 8, 8, true, [](int x, int y) { return x == 0 || y == 0; }, 3);
  for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY), -7.0, 1e30}) {
    SCOPED_TRACE(bad);
    auto* a = t.world.create(Thing::desc(), 100, 100);
    a->sprite_index = ring.get();
    a->image_index = bad;
    // Stops the animation, so the step below does not move the damaged index on.
    a->image_speed = 0;
    EXPECT_EQ(t.world.at_point(100.5, 100.5, Thing::desc()), a);
    // Pixel 4, 4 is empty in the sprite but inside its box, so this miss shows that a real frame's
    // pixels were used.
    EXPECT_EQ(t.world.at_point(104.5, 104.5, Thing::desc()), nullptr);
    t.world.step();  // drawing it must not fault either
    // The next round puts another instance on the same spot, and at_point must find that one.
    a->destroy();
  }
}
