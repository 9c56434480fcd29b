// The score ladder, the turrets and their stationary shots.
#include <gtest/gtest.h>

#include "entities/coin.h"
#include "entities/fireball.h"
#include "entities/score.h"
#include "game/kind_refs.h"
#include "game/sounds.h"
#include "game/utility.h"
#include "item_world.h"

namespace pelko::test {
namespace {

TEST(ScoreLadder, EachHandlerPaysItsPointsAndShowsItsPicture) {
  struct Case {
    int handler;
    double points, lives;
    const char* picture;
  } cases[] = {
      {score::points_200, 200, 0, "spr_score_200"},    {score::points_400, 400, 0, "spr_score_400"},
      {score::points_800, 800, 0, "spr_score_800"},    {score::points_1000, 1000, 0, "spr_score_1000"},
      {score::points_2000, 2000, 0, "spr_score_2000"}, {score::points_4000, 4000, 0, "spr_score_4000"},
      {score::points_8000, 8000, 0, "spr_score_8000"}, {score::extra_life, 0, 1, "spr_score_1up"},
      {score::bonus, 10000, 0, "spr_score_200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    ItemWorld t;
    score* s = t.world.create<score>(100, 100);
    s->user(c.handler);
    EXPECT_EQ(global.score, c.points);
    EXPECT_EQ(global.liveleves, c.lives);
    EXPECT_TRUE(shows(*s, c.picture));
  }
}

TEST(ScoreLadder, ExtraLivesStopAtThreeAndTheEditorGivesNone) {
  ItemWorld t;
  for (int i = 0; i < 5; ++i) t.world.create<score>(100, 100)->user(score::extra_life);
  EXPECT_EQ(global.liveleves, 3);
  ItemWorld e("rm_editor");
  global.liveleves = 0;
  score* s = e.world.create<score>(100, 100);
  s->user(score::extra_life);
  EXPECT_EQ(global.liveleves, 0);
  EXPECT_TRUE(shows(*s, "spr_score_1up"));
  EXPECT_TRUE(e.world.audio.is_playing(snd::one_up));
}

TEST(Turret, FiresAfterTenFramesThenEveryHundredTwenty) {
  ItemWorld t;
  coin2* c = t.world.create<coin2>(160, 160);
  std::vector<int> shots;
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
    double dx, dy;
  } cases[] = {{0, true, 22, 2}, {1, true, 6, -15}, {2, true, -8, 2}, {3, true, 6, 15},
               {4, false, 0, 0}, {1.5, false, 0, 0}, {-1, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ItemWorld t;
    coin2* tur = t.world.create<coin2>(160, 160);
    tur->image_index = c.frame;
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
  t.world.create<fireballx>(100, 100);
  t.run(1);
  EXPECT_EQ(t.count<fireballx>(), 0) << "a wall puts it out";
}

}  // namespace
}  // namespace pelko::test
