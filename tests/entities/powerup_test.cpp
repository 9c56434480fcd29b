// The power-up items: healing and its limit, the charges, the growing
// mushroom, the wrench, the extra life by day and at night, the star, the cap
// and its form change, and what each contents code of a bumped block brings
// out.
#include <gtest/gtest.h>

#include <algorithm>

#include "entities/cap.h"
#include "entities/fireflower.h"
#include "entities/item_effects.h"
#include "entities/mushrooM1.h"
#include "entities/mushroom.h"
#include "entities/one_up.h"
#include "entities/rumbo_chase.h"
#include "entities/score.h"
#include "entities/star.h"
#include "entities/wrench.h"
#include "game/contents.h"
#include "game/kind_refs.h"
#include "game/sounds.h"
#include "game/utility.h"
#include "item_world.h"

namespace pelko::test {
namespace {

// Checks what power-ups do to the shared globals, the player and the store file, mostly within a
// frame of the touch. A test builds an ItemWorld, then sets globals and places the item and a
// still_player over it, and lets frames run; the charge test runs none, because payment happens
// during creation. Loops over cases build a new world in each pass, since totals such as a score
// of exactly 1000 hold only if nothing carries over. The tests that need the star power first make
// sure its kind is registered, because they reach it through kinds::invincibility.
TEST(Healing, AddsWhileTouchingUpToTheHeartsLimit) {
  // A touching frame adds 0.002 hearts while the count is below 5. The limit is tested before
  // adding, so 4.999 becomes 5.001 and then stops there, and 7 is not pulled down to 5.
  struct Case {
    double start, after_one, after_two;
  } cases[] = {{4.999, 5.001, 5.001}, {5, 5, 5}, {7, 7, 7}, {2, 2.002, 2.004}};
  for (bool flower : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (flower ? "flower " : "mushroom ") << c.start);
      ItemWorld t;
      t.floor(0, 400, 200);
      if (flower)
        t.world.create<fireflower>(100, 184);
      else
        t.world.create<mushrooM1>(100, 184);
      t.player(108, 168);
      global.vidas = c.start;
      t.run(1);
      EXPECT_NEAR(global.vidas, c.after_one, 1e-9);
      t.run(1);
      EXPECT_NEAR(global.vidas, c.after_two, 1e-9);
    }
  }
}

TEST(Healing, AMushroomWearsDownAChaserItTouches) {
  ItemWorld t;
  t.floor(0, 400, 200);
  global.nivel = 1;
  global.ataque = 2;
  auto* chaser = t.world.create<rumbo_chase>(100, 184);
  ASSERT_TRUE(chaser);
  t.world.create<mushrooM1>(100, 184);
  // Read after creation and before the frame, so the comparison sees only what the touch took
  // away. The test asks for a loss, not for a certain amount.
  const double before = chaser->heath;
  t.run(1);
  ASSERT_TRUE(chaser->alive());
  EXPECT_LT(chaser->heath, before);
}

// The price is 3 fires, taken only when cobrar is 1. Exactly 3 is enough and leaves 0, while 2 is
// too few, so the item is refused and the 2 stay. With cobrar 0 the item appears even with no
// fires.
TEST(Charge, AFireItemIsPaidInFiresOrNotMade) {
  enum Item { healing_mushroom, flower, growing_mushroom };
  struct Case {
    Item item;
    double fires, cobrar;
    bool made;
    double left;
  } cases[] = {{healing_mushroom, 2, 1, false, 2}, {healing_mushroom, 3, 1, true, 0},
               {healing_mushroom, 0, 0, true, 0},  {flower, 2, 1, false, 2},
               {flower, 5, 1, true, 2},            {flower, 0, 0, true, 0},
               {growing_mushroom, 2, 1, false, 2}, {growing_mushroom, 4, 1, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << " " << c.fires << " " << c.cobrar);
    ItemWorld t;
    global.cobrar = c.cobrar;
    // A reference, so that setting the stock here and checking it after creation touch the same
    // counter. Each of the three items draws on its own colour.
    double& fires = c.item == flower             ? global.fuego_azul
                    : c.item == growing_mushroom ? global.fuego_rojo
                                                 : global.fuego_verde;
    fires = c.fires;
    // No frame runs after this, so the charge must be settled inside create. The cast gives the
    // branches a common pointer type; pointers to sibling kinds do not convert to one another.
    pk::Instance* i = c.item == flower             ? static_cast<pk::Instance*>(t.world.create<fireflower>(64, 64))
                      : c.item == growing_mushroom ? static_cast<pk::Instance*>(t.world.create<mushroom>(64, 64))
                                                   : t.world.create<mushrooM1>(64, 64);
    // A refused item may show up as a null pointer or as an instance that is no longer alive; both
    // count as not made.
    EXPECT_EQ(i != nullptr && i->alive(), c.made);
    EXPECT_EQ(fires, c.left);
    std::string key = c.item == flower ? "fuego_azul" : c.item == growing_mushroom ? "fuego_rojo" : "fuego_verde";
    bool paid = c.made && c.cobrar == 1;
    // Compared in both directions: a paid item must have written the new stock, for example
    // fuego_azul=2 after paying 3 out of 5, and a refused or free one must not have written that
    // entry.
    EXPECT_EQ(t.store_text().find(key + "=" + std::to_string(int(c.left))) != std::string::npos,
              paid)
        << t.store_text();
  }
}

// Only form 0 grows, to form 1, and only then do the sparkles appear. Forms 1 to 3 stay as they
// are, yet the mushroom is still used up with the same score and sound.
TEST(GrowingMushroom, ASmallPlayerGrowsABiggerOneScoresAndItGoes) {
  struct Case {
    double form, after;
    bool change;  // the form-change sparkles
  } cases[] = {{0, 1, true}, {1, 1, false}, {2, 2, false}, {3, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    ItemWorld t;
    t.floor(0, 400, 200);
    global.powerup = c.form;
    t.world.create<mushroom>(100, 184);
    t.player(108, 168);
    t.run(1);
    EXPECT_EQ(global.powerup, c.after);
    EXPECT_EQ(t.count<mushroom>(), 0);
    EXPECT_EQ(t.count<pelko_transform2>(), c.change ? 1 : 0);
    EXPECT_EQ(global.score, 1000);
    EXPECT_TRUE(t.world.audio.is_playing(snd::powerup));
  }
}

TEST(GrowingMushroom, SetsOffAwayFromThePlayerAndTurnsAtWalls) {
  ItemWorld t;
  t.floor(0, 400, 200);
  // The wall begins 60 px to the right of the mushroom's start, and the player stands on the left,
  // so the mushroom must first walk right and then meet the wall within the frames below.
  t.world.create<solid>(160, 184);
  t.player(40, 168);
  auto* m = t.world.create<mushroom>(100, 184);
  t.run(2);
  EXPECT_GT(m->hspeed, 0) << "away from the player on its left";
  t.run(60);
  EXPECT_LT(m->hspeed, 0) << "turned at the wall";
  // The floor's top is 200 and the box's bottom row is inclusive, so standing on it means row 199.
  EXPECT_EQ(m->bbox_bottom(), 199) << "on the floor";
}

TEST(Wrench, MendsThePlayerToFullHealth) {
  struct Case {
    // Full health follows flecha: 5 hearts at 1 and 10 at 2. The row with 12 hearts shows that a
    // count already above full is kept, not cut to 10.
    double hearts, flecha, after;
  } cases[] = {{0.5, 1, 5}, {3, 2, 10}, {12, 2, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hearts);
    ItemWorld t;
    t.floor(0, 400, 200);
    t.world.create<wrench>(100, 184);
    t.player(108, 168);
    global.vidas = c.hearts;
    global.flecha = c.flecha;
    t.run(1);
    EXPECT_EQ(global.vidas, c.after);
    EXPECT_EQ(t.count<wrench>(), 0);
    EXPECT_TRUE(t.world.audio.is_playing("snd_wrench"));
  }
}

// A stand-in for the star power, which its own subsystem builds.
class invincibility : public pk::Instance {
  // Adds nothing to the base instance, which is enough here: the tests only create it, count it
  // and read its alarm.
  PK_KIND(invincibility, pk::Instance)
};
PK_DEFINE_KIND(invincibility)

// Registers the stand-in under the star power's name while the real one is
// not in the game.
bool with_star_power_stand_in() {
  // Adds the kind only when the lookup finds none, so an existing one is not replaced and a second
  // call adds no duplicate. Callers assert the result, because the tests create and count through
  // this lookup.
  if (!kinds::invincibility.get()) pk::KindRegistry::get().add(invincibility::desc());
  return kinds::invincibility.get() != nullptr;
}

TEST(OneUp, ByDayItWalksOffAndGivesALife) {
  ItemWorld t;
  t.floor(0, 400, 200);
  one_up* u = t.world.create<one_up>(100, 184);
  t.run(1);
  EXPECT_EQ(u->hspeed, 0) << "it starts walking after two frames";
  t.run(2);
  EXPECT_EQ(u->hspeed, 1);
  EXPECT_TRUE(shows(*u, "spr_1up"));
  // Placed only now and relative to where the item has walked to. A player standing there from the
  // start would have taken it before its walk could be checked.
  still_player* p = t.player(u->x + 8, 168);
  t.run(1);
  EXPECT_EQ(t.count<one_up>(), 0);
  EXPECT_EQ(global.liveleves, 1);
  EXPECT_EQ(p->calls.size(), 0u) << "no hurt";
}

TEST(OneUp, AtNightItHuntsThePlayerAndHurtsHim) {
  ItemWorld t;
  global.modo_noche = 1;
  t.floor(0, 800, 200);
  one_up* u = t.world.create<one_up>(300, 184);
  still_player* p = t.player(420, 168);
  t.run(3);
  EXPECT_EQ(u->charge, 1);
  EXPECT_TRUE(shows(*u, "spr_rotten_mushroom"));
  double x0 = u->x;
  t.run(30);
  EXPECT_GT(u->hspeed, 0) << "towards the player";
  EXPECT_LE(u->hspeed, one_up::kTop);
  EXPECT_GT(u->x, x0);
  // Stops on the very frame the item goes, so that the marker is counted while it still lives. The
  // bound of 300 frames keeps a missed player from hanging the test.
  for (int i = 0; i < 300 && t.count<one_up>() > 0; ++i) t.run(1);
  EXPECT_EQ(t.count<one_up>(), 0) << "it reached the player";
  EXPECT_EQ(p->count(playerparent::hurt), 1);
  EXPECT_EQ(t.count<rotten_signal>(), 1);
  t.run(rotten_signal::kLife);
  EXPECT_EQ(t.count<rotten_signal>(), 0) << "the marker goes";
}

TEST(OneUp, AtNightMercyTimeIsLeftAloneAndTheStarDefeatsIt) {
  ASSERT_TRUE(with_star_power_stand_in());
  for (bool star : {false, true}) {
    SCOPED_TRACE(star);
    ItemWorld t;
    global.modo_noche = 1;
    t.floor(0, 400, 200);
    still_player* p = t.player(108, 168);
    // Both passes protect the player from harm, but only -1 together with a star power instance
    // defeats the item and scores 10000. With 1 the item stays and the score remains 0.
    p->invincible = star ? -1 : 1;
    if (star) kinds::invincibility.create(t.world, 0, 0);
    t.world.create<one_up>(100, 184);
    t.run(1);
    EXPECT_EQ(p->count(playerparent::hurt), 0);
    EXPECT_EQ(t.count<one_up>(), star ? 0 : 1);
    EXPECT_EQ(global.score, star ? 10000 : 0);
  }
}

TEST(Star, BouncesOnLandingHigherAtNight) {
  for (double night : {0.0, 1.0}) {
    SCOPED_TRACE(night);
    ItemWorld t;
    global.modo_noche = night;
    t.floor(0, 800, 200);
    star* s = t.world.create<star>(100, 150);
    double best = 0;
    bool bounced = false;
    for (int i = 0; i < 120; ++i) {
      t.run(1);
      // Upward speed is negative, so the smallest value seen is the strongest bounce. It is
      // sampled after each frame, so the full bounce speed must still be there at the end of the
      // landing frame.
      if (s->vspeed < best) best = s->vspeed;
      bounced = bounced || s->vspeed < 0;
    }
    EXPECT_TRUE(bounced);
    EXPECT_DOUBLE_EQ(best, night == 1 ? star::kNightBounce : star::kBounce);
    EXPECT_EQ(s->hspeed, 1);
  }
}

TEST(Star, GivesThePowerOnceAndATouchLaterStartsItsTimeOver) {
  ASSERT_TRUE(with_star_power_stand_in());
  ItemWorld t;
  t.floor(0, 400, 200);
  t.player(108, 168);
  t.world.create<star>(100, 184);
  t.run(1);
  EXPECT_EQ(t.count<star>(), 0);
  ASSERT_EQ(kinds::invincibility.count(t.world), 1);
  EXPECT_EQ(global.score, 1000);
  EXPECT_TRUE(t.world.audio.is_playing(snd::luster)) << "the star music";
  pk::Instance* power = kinds::invincibility.first(t.world);
  // Brought down to 5 so that a restart is visible: without one, the alarm could not stand at
  // kPowerTime after the next touch.
  power->alarm[0] = 5;
  t.world.create<star>(100, 184);
  t.run(1);
  EXPECT_EQ(kinds::invincibility.count(t.world), 1) << "no second power";
  EXPECT_EQ(power->alarm[0], star::kPowerTime) << "its time starts over";
}

TEST(Cap, RisesThenSwaysDownAlongTheLeafPath) {
  ItemWorld t;
  cap* c = t.world.create<cap>(100, 100);
  t.run(15);
  // Two px up per frame for 15 frames: 100 - 30 = 70. The very next frame puts the cap on its
  // path.
  EXPECT_DOUBLE_EQ(c->y, 100 - 2 * 15) << "rising";
  EXPECT_EQ(c->onpath, 0);
  t.run(1);
  EXPECT_EQ(c->onpath, 1) << "on the path 16 frames after it came out";
  double lowest = c->y, left = c->x, right = c->x;
  for (int i = 0; i < 60; ++i) {
    t.run(1);
    // y grows downwards, so the lowest point on screen is the largest y. It has to pass 100, the
    // starting height, although the path is entered about 30 px above it.
    lowest = std::max(lowest, double(c->y));
    left = std::min(left, double(c->x));
    right = std::max(right, double(c->x));
  }
  EXPECT_GT(lowest, 100) << "it comes down";
  EXPECT_GT(right - left, 16) << "swaying";
}

TEST(Cap, UnderWaterItDriftsUp) {
  ItemWorld t;
  // Set before the cap is created, because its upward speed is checked before a single frame has
  // run.
  t.world.backgrounds[0].picture = "bg_underwater";
  cap* c = t.world.create<cap>(100, 300);
  EXPECT_EQ(c->vspeed, -1);
  t.run(120);
  EXPECT_LT(c->y, 300 - 16);
  EXPECT_EQ(c->path_speed, -cap::kPathSpeed);
}

// Form 3 only scores and plays the power-up sound. Style 1 leaves the form alone, and the change
// effect carries powerup 1. Style 2 turns form 1 into 3 at once with 0 in the effect, while forms
// 0 and 2 keep their value during this frame and the effect carries 1.
TEST(Cap, TheFormChangeByStyleAndForm) {
  struct Case {
    double style, form;
    double form_after;
    bool figure, puff, change;
    double change_power, change_cap;
    const char* sound;
  } cases[] = {
      {1, 0, 0, false, true, true, 1, 0, snd::leaf},
      {1, 1, 1, false, true, true, 1, 0, snd::leaf},
      {1, 2, 2, false, true, true, 1, 0, snd::leaf},
      {1, 3, 3, false, false, false, 0, 0, snd::powerup},
      {2, 0, 0, true, true, true, 1, 1, snd::cap},
      {2, 2, 2, true, true, true, 1, 1, snd::cap},
      {2, 1, 3, true, true, true, 0, 1, snd::cap},
      {2, 3, 3, false, false, false, 0, 0, snd::powerup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " form " << c.form);
    ItemWorld t;
    global.apariencia = c.style;
    global.powerup = c.form;
    still_player* p = t.player(108, 100);
    // Starts at 1 so that letting go can be seen: a form change resets it to 0, and a cap that
    // changes nothing leaves it.
    p->holding = 1;
    t.world.create<cap>(100, 110);
    t.run(1);
    EXPECT_EQ(t.count<cap>(), 0);
    EXPECT_EQ(global.powerup, c.form_after);
    EXPECT_EQ(global.score, 1000);
    EXPECT_EQ(t.count<cap_pelko>(), c.figure ? 1 : 0);
    EXPECT_EQ(t.count<smoke_cap>(), c.puff ? 1 : 0);
    EXPECT_EQ(p->holding, c.change ? 0 : 1);
    ASSERT_EQ(t.count<pelko_transform2>(), c.change ? 1 : 0);
    if (c.change) {
      pelko_transform2* f = t.world.first<pelko_transform2>();
      EXPECT_EQ(f->powerup, c.change_power);
      EXPECT_EQ(f->cap, c.change_cap);
      EXPECT_EQ(f->picture, c.style == 1 ? pic::leaf : pic::cap);
    }
    EXPECT_TRUE(t.world.audio.is_playing(c.sound));
    t.run(60);
    // Counts cannot be negative, so a sum of 0 proves that each of the three effects has gone.
    EXPECT_EQ(t.count<cap_pelko>() + t.count<smoke_cap>() + t.count<pelko_transform2>(), 0)
        << "the effects go";
  }
}

}  // namespace
}  // namespace pelko::test
