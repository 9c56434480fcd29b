// The turrets and their stationary shots.
#include <gtest/gtest.h>

#include "entities/coin.h"
#include "entities/fireball.h"
#include "game/kind_refs.h"
#include "game/sounds.h"
#include "game/utility.h"
#include "item_world.h"

namespace pelko::test {
namespace {

TEST(Turret, FiresAfterTenFramesThenEveryHundredTwenty) {
  ItemWorld t;
  coin2* c = t.world.create<coin2>(160, 160);
  std::vector<int> shots;
  // f counts the frames already run once t.run returns, so the first shot shows up as 10 and the
  // others 120 apart. A shot lasts 60 frames, so it is gone before the next and the count rises
  // anew.
  for (int f = 1; f <= 400; ++f) {
    int before = t.count<fireballx>();
    t.run(1);
    if (t.count<fireballx>() > before) shots.push_back(f);
  }
  EXPECT_EQ(shots, (std::vector<int>{10, 130, 250, 370}));
  EXPECT_EQ(c->heath, 10);
}

TEST(Turret, EachDirectionHasItsMuzzleAndAnyOtherFrameFiresNothing) {
  struct Case {
    double frame;
    bool fires;
    // Offset of the shot from the turret: frame 1 puts it at (160 + 6, 160 - 15) = (166, 145).
    double dx, dy;
  } cases[] = {{0, true, 22, 2}, {1, true, 6, -15}, {2, true, -8, 2}, {3, true, 6, 15},
               {4, false, 0, 0}, {1.5, false, 0, 0}, {-1, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ItemWorld t;
    coin2* tur = t.world.create<coin2>(160, 160);
    tur->image_index = c.frame;
    // Called directly with no frame run, so neither the turret's timer nor the shot's own step can
    // alter what is checked.
    tur->fire();
    ASSERT_EQ(t.count<fireballx>(), c.fires ? 1 : 0);
    if (!c.fires) continue;
    fireballx* f = t.world.first<fireballx>();
    EXPECT_EQ(f->x, 160 + c.dx);
    EXPECT_EQ(f->y, 160 + c.dy);
    EXPECT_EQ(f->dir, c.frame);
  }
}

TEST(Turret, APressTurnsItRoundAndRound) {
  ItemWorld t;
  coin2* c = t.world.create<coin2>(160, 160);
  std::vector<double> frames;
  for (int i = 0; i < 5; ++i) {
    t.world.input.raw_pointer(168, 168, 168, 168);
    t.world.input.raw_button(true);
    t.run(1);
    // The button must be up for a frame, so that the next round counts as a new press. Five
    // presses go through 1, 2, 3, back to 0, then 1.
    t.world.input.raw_button(false);
    t.run(1);
    frames.push_back(c->image_index);
  }
  EXPECT_EQ(frames, (std::vector<double>{1, 2, 3, 0, 1}));
  t.world.input.raw_pointer(300, 20, 300, 20);  // elsewhere: nothing turns
  t.world.input.raw_button(true);
  t.run(1);
  EXPECT_EQ(c->image_index, 1);
}

TEST(Turret, TheShotStaysSixtyFramesOrUntilAWall) {
  ItemWorld t;
  fireballx* f = t.world.create<fireballx>(100, 100);
  t.run(59);
  EXPECT_TRUE(f->alive());
  EXPECT_EQ(f->x, 100) << "it does not move";
  EXPECT_EQ(f->y, 100);
  t.run(1);
  EXPECT_EQ(t.count<fireballx>(), 0);
  t.world.create<solid>(96, 96);
  // A new shot, so one frame cannot have used up its sixty; only the wall can have ended it.
  t.world.create<fireballx>(100, 100);
  t.run(1);
  EXPECT_EQ(t.count<fireballx>(), 0) << "a wall puts it out";
}

}  // namespace
}  // namespace pelko::test
