// The clear of a course: the goal post, the walk-off figures on the goal
// ground and the puffs in which the rest of the level vanishes; the reserve
// item dropped from the top of the view.
#include <gtest/gtest.h>

#include <algorithm>

#include "entities/enemy_dead.h"
#include "entities/mushrooM1.h"
#include "entities/wispel.h"
#include "game/globals.h"
#include "level/level_end.h"
#include "level/levelmanager.h"
#include "level/reserveitem.h"
#include "player/pelko.h"
#include "support/test_world.h"
#include "terrain/goal_ground.h"

namespace pelko::test {
namespace {

constexpr double kFloor = 400;  // top of the floor row

// A played level: a manager (no start banner), a floor and the view over it.
struct GoalLevel {
  TestWorld tw;
  pk::World& w = tw.world;
  levelmanager* lm = nullptr;
  explicit GoalLevel(double style = 2) {
    tw.empty_scene("rm_test", 3000, 600);
    global.apariencia = style;
    global.pelkostart = 1;
    global.timer = 110;  // as the played level holds it
    lm = w.create<levelmanager>(0, 0);
    for (double x = 0; x < 1600; x += 16) w.create<solid>(x, kFloor)->sprite_index = cell_sprite();
    w.camera.x = 0;
    w.camera.y = 200;
  }
  pelko* player(double x) { return w.create<pelko>(x, kFloor - 32); }
  template <class K>
  int count() const {
    return w.count(K::desc());
  }
  void run(int n) { tw.run(n); }
};

TEST(GoalPost, RunningThroughItClearsTheCourseInEitherStyle) {
  struct Case {
    double style;
    const pk::KindDesc* figure;
    bool items_go;  // the orlan clear takes the items too, each in a puff
  } cases[] = {{1, &player_goal_vetra::desc(), false}, {2, &player_goal_orlan::desc(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    GoalLevel g(c.style);
    g.player(200);
    const int ghost = g.w.create<wispel>(400, 300)->id;
    const int item = g.w.create<mushrooM1>(500, kFloor - 16)->id;
    g.run(2);
    ASSERT_EQ(g.w.find(item), nullptr) << "asleep, beyond the view's region";
    g.w.create<scoregoal>(196, kFloor - 48);
    g.run(1);
    EXPECT_EQ(g.count<pelko>(), 0) << "the figure stands in for the player";
    ASSERT_EQ(g.w.count(*c.figure), 1);
    EXPECT_EQ(g.w.find_any(ghost), nullptr);
    EXPECT_EQ(g.w.find_any(item) == nullptr, c.items_go);
    EXPECT_EQ(g.count<detroy_enemy>(), c.items_go ? 2 : 0);
    g.run(40);
    EXPECT_EQ(g.count<detroy_enemy>(), 0) << "a puff goes with its animation";

    // The figure stands on the floor for good, walking as its style does.
    pk::Instance* f = g.w.first(*c.figure);
    for (int t = 0; t < 400; ++t) {
      g.run(1);
      ASSERT_EQ(f->bbox_bottom(), kFloor - 1) << "frame " << t;
    }
    if (c.style == 2) {
      EXPECT_GT(double(f->x), 200 + 106);
      EXPECT_LT(double(f->x), 200 + 110) << "it stops 106 px on";
      EXPECT_EQ(f->direct, -1);
    } else {
      EXPECT_GT(double(f->x), 400);
    }
    // The clock, held at 110 while the level plays, is counted into the
    // score (5500) beside the post's 1000, and the course ends.
    EXPECT_EQ(global.timer, 0);
    EXPECT_EQ(global.score, 6500);
    EXPECT_EQ(g.count<superado_bg>(), 0);
    g.run(60);
    EXPECT_EQ(g.count<superado_bg>(), 1);
    g.lm->editor = 1;  // as a test play returning to editing
    g.run(1);
    EXPECT_EQ(g.w.count(*c.figure), 0) << "the figure is no part of the layout";
  }
}

TEST(GoalPost, TheEditedLevelKeepsItAndThePostClearsOnlyOnce) {
  GoalLevel g;
  g.lm->editor = 1;
  const int first = g.player(200)->id;
  scoregoal* post = g.w.create<scoregoal>(196, kFloor - 48);
  g.run(2);
  EXPECT_EQ(g.count<player_goal_orlan>(), 0) << "nothing happens while the level is edited";
  EXPECT_EQ(post->crossed, 0);
  g.lm->editor = 0;
  g.run(1);
  EXPECT_EQ(g.w.find_any(first), nullptr);
  g.player(200);
  g.run(5);
  EXPECT_EQ(g.count<player_goal_orlan>(), 1) << "a second player walks through";
  EXPECT_EQ(g.count<pelko>(), 1);
}

TEST(GoalGround, TheOrlanFigureBouncesOffTheSpringAndStopsAtTheStone) {
  {
    GoalLevel g;
    auto* f = g.w.create<player_goal_orlan>(100, kFloor - 32);
    g.w.create<spring_land>(124, kFloor - 16);
    double most_back = 0, furthest = 0;
    for (int t = 0; t < 200; ++t) {
      g.run(1);
      most_back = std::min(most_back, double(f->hspeed));
      furthest = std::max(furthest, double(f->bbox_right()));
    }
    EXPECT_EQ(most_back, -4) << "thrown back";
    EXPECT_LT(furthest, 124 + 16) << "it never gets past the spring";
    EXPECT_EQ(f->stopped, 0);
  }
  {
    GoalLevel g;
    auto* f = g.w.create<player_goal_orlan>(100, kFloor - 32);
    g.w.create<ground3>(150, kFloor - 16);
    g.run(150);
    EXPECT_EQ(f->stopped, 1);
    EXPECT_LT(double(f->x), 150) << "well short of the 106 px walk";
    EXPECT_EQ(f->direct, -1);
  }
}

TEST(ReserveItem, ADroppedItemFallsDownTheViewAndIsCaughtAsTheItem) {
  struct Case {
    const char* what;
    double code;
    bool under;          // a player stands under its column
    bool dropped;        // something falls
    const char* shows;
    bool becomes_item;
  } cases[] = {
      {"a mushroom caught", 1, true, true, "spr_mushroom", true},
      {"a flower nobody catches", 2, false, true, "spr_fireflower", false},
      {"a code of no item", 99, true, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GoalLevel g;
    g.player(c.under ? 184 + 4 : 40);
    global.reserveitem = c.code;
    g.lm->user(levelmanager::u_drop_reserve);
    EXPECT_EQ(g.count<reserveitem>(), c.dropped ? 1 : 0);
    EXPECT_EQ(global.reserveitem, c.dropped ? 0 : c.code) << "kept when it cannot be dropped";
    if (!c.dropped) continue;
    reserveitem* r = g.w.first<reserveitem>();
    EXPECT_EQ(r->sprite_index.get()->name, c.shows);
    g.run(10);
    // Down the middle column of the view, wherever the view is.
    EXPECT_EQ(double(r->x), g.w.camera.x + reserveitem::kColumn);
    EXPECT_EQ(double(r->y), g.w.camera.y + 8 + 10 * reserveitem::kFall);
    g.run(260);
    EXPECT_EQ(g.count<reserveitem>(), 0);
    EXPECT_EQ(g.w.count(mushrooM1::desc()), c.becomes_item ? 1 : 0);
  }
}

}  // namespace
}  // namespace pelko::test
