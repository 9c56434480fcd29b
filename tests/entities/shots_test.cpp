// The player's shots: the arrows and their limit, the wood they cost, the
// height they keep, the pickaxe's swing.
#include <gtest/gtest.h>

#include <algorithm>

#include "entities/coin.h"
#include "entities/fireball.h"
#include "game/kind_refs.h"
#include "game/sounds.h"
#include "item_world.h"
#include "player/pelko.h"

namespace pelko::test {
namespace {

// Tests arrows and the pickaxe, through key taps with a real pelko player where the limit matters,
// and by creating the shot directly elsewhere. ShotWorld lets five frames pass before the first
// key. A tap holds the key for one frame and releases it for another, so that the next tap counts
// as a new press. Arrows made directly get their hspeed from the test.
struct ShotWorld : ItemWorld {
  pelko* p = nullptr;
  ShotWorld() {
    floor(0, 1600, 200);  // in the camera's view: arrows out of it go
    p = world.create<pelko>(100, 168);
    run(5);
  }
  void tap(int code) {
    world.input.raw_key(code, true);
    run(1);
    world.input.raw_key(code, false);
    run(1);
  }
};

TEST(Arrow, NoMoreThanTwoInFlightAndThenNoPickaxeEither) {
  ShotWorld t;
  global.herramienta = 2;
  global.madera = 100;
  for (int i = 0; i < 4; ++i) t.tap(pk::vk::left);
  EXPECT_EQ(t.count<fireball>(), 2);
  // Each arrow costs 3, so 100 - 2 * 3 = 94; the two refused taps cost nothing.
  EXPECT_EQ(global.madera, 94) << "two arrows paid";
  global.powerup = 2;
  global.herramienta = 4;
  t.tap(int(global.lanzar_agarrar));
  EXPECT_EQ(t.count<PICO>(), 0) << "two arrows in flight hold the pickaxe back";
}

TEST(Arrow, TurretShotsDoNotCountTowardsTheLimit) {
  ShotWorld t;
  global.herramienta = 2;
  global.madera = 100;
  t.world.create<fireballx>(600, 100);
  t.world.create<fireballx>(650, 100);
  t.tap(pk::vk::left);
  EXPECT_EQ(fireball::in_flight(t.world), 1);
  // One arrow of the player plus two fireballx make 3, since counting a kind includes those
  // derived from it; in_flight leaves the turret shots out.
  EXPECT_EQ(t.count<fireball>(), 3) << "a turret shot is an arrow to whatever it meets";
}

TEST(Arrow, CostsThreeWoodOneFrameLaterOrGoes) {
  struct Case {
    double wood, left;
    bool flies;
  } cases[] = {{2, 2, false}, {3, 0, true}, {10, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wood);
    ItemWorld t;
    global.madera = c.wood;
    global.lenar = 2;
    fireball* a = t.world.create<fireball>(100, 100);
    // Kept apart from the pointer, because an arrow that cannot be paid for is gone after the next
    // frame.
    int id = a->id;
    a->hspeed = 5;
    EXPECT_TRUE(t.world.audio.is_playing(snd::fireball));
    // Creation stores the wood before payment, so 10 is written first and only the next frame
    // brings the count to 7.
    EXPECT_NE(t.store_text().find("madera=" + std::to_string(int(c.wood))), std::string::npos)
        << "the wood as it was before the shot: " << t.store_text();
    EXPECT_NE(t.store_text().find("lenar=2"), std::string::npos);
    t.run(1);
    EXPECT_EQ(global.madera, c.left);
    EXPECT_EQ(t.world.exists(id), c.flies);
  }
}

TEST(Arrow, KeepsItsHeightOverAPitAndBurstsOnAWall) {
  ItemWorld t;
  global.madera = 10;
  t.floor(0, 64, 116);  // a floor under the start only, then a pit
  for (double y = 0; y < 300; y += 16) t.world.create<solid>(300, y);
  fireball* a = t.world.create<fireball>(40, 100);
  int id = a->id;
  a->hspeed = 5;
  double ylow = a->y, yhigh = a->y, last_x = a->x;
  // Positions are read before each frame, while the arrow is known to exist, so last_x is its
  // place just before bursting. At 5 px a frame, 90 frames are more than enough for the 260 px to
  // the wall.
  for (int i = 0; i < 90 && t.world.exists(id); ++i) {
    ylow = std::max(ylow, double(a->y));
    yhigh = std::min(yhigh, double(a->y));
    last_x = a->x;
    t.run(1);
  }
  EXPECT_FALSE(t.world.exists(id));
  EXPECT_GT(last_x, 280) << "it flew to the wall";
  EXPECT_LT(last_x, 300) << "and burst there";
  EXPECT_TRUE(t.world.audio.is_playing(snd::bump));
  EXPECT_GT(ylow, 0);
  EXPECT_LE(ylow - 100, 4.5) << "it never drops more than a frame's fall";
  EXPECT_GE(yhigh, 100);
  EXPECT_EQ(global.madera, 7);
}

TEST(Pickaxe, SpinsTwelveFrames) {
  ItemWorld t;
  PICO* p = t.world.create<PICO>(100, 100);
  p->hspeed = 4.5;
  t.run(11);
  ASSERT_TRUE(t.world.exists(p->id));
  // 30 degrees a frame, so 11 frames give 330; the twelfth completes the circle and removes it.
  EXPECT_EQ(p->image_angle, 330);
  EXPECT_DOUBLE_EQ(p->x, 100 + 4.5 * 11);
  t.run(1);
  EXPECT_EQ(t.count<PICO>(), 0);
}

}  // namespace
}  // namespace pelko::test
