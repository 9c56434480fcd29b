// The fixed frame: order of the handlers, timer slots, creation and
// destruction, ids, animation end, scene changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// Shared by the probes in this file and not reset between tests, so a test that reads it must
// clear it just before the part it checks, or entries from set-up and from earlier tests would
// count.
std::vector<std::string> g_log;
auto g_box = pktest::block("t_frame_box", 16, 16);
auto g_anim = pktest::block("t_frame_anim", 8, 8, 4);

class FrameWall : public pk::Instance {
  PK_KIND(FrameWall, pk::Instance)
 public:
  void on_create() override { sprite_index = g_box.get(); }
};
PK_DEFINE_KIND(FrameWall)

// Logs every handler the frame runs on it, with its position where motion matters.
class FrameProbe : public pk::Instance {
  PK_KIND(FrameProbe, pk::Instance)
 public:
  static void contacts(pk::ContactTable& t) {
    Super::contacts(t);
    t.on<FrameWall>(&FrameProbe::touch_wall);
  }
  void on_create() override {
    sprite_index = g_box.get();
    // Makes motion visible in the log: a probe created at 90 is still at 90 in its step and at 92
    // when the contact is handled.
    hspeed = 2;
    g_log.push_back("create");
  }
  void on_begin_step() override { g_log.push_back("begin"); }
  void on_timer(int s) override { g_log.push_back("timer" + std::to_string(s)); }
  void on_keys() override { g_log.push_back("keys"); }
  void on_step() override { g_log.push_back("step@" + std::to_string(int(x))); }
  void touch_wall(pk::Instance&) { g_log.push_back("contact@" + std::to_string(int(x))); }
  void on_end_step() override { g_log.push_back("end"); }
  void on_animation_end() override { g_log.push_back("anim"); }
  void on_draw() override { g_log.push_back("draw"); }
  void on_destroy() override { g_log.push_back("destroy"); }
};
PK_DEFINE_KIND(FrameProbe)

TEST(Frame, HandlersRunInTheFixedOrder) {
  pktest::Bare w;
  w.world.create<FrameWall>(100, 100);
  auto* p = w.world.create<FrameProbe>(90, 100);
  // A value of 1 runs out in the very next frame, so the single frame run below also shows where
  // timers come in the order.
  p->alarm[3] = 1;
  // Drops the "create" entry that creating the probe has just logged, leaving only what the frame
  // itself runs.
  g_log.clear();
  w.run(1);
  // Motion happens between the step and the contacts: the step sees 90, the
  // contact already 92.
  std::vector<std::string> want = {"begin",      "timer3", "keys", "step@90",
                                   "contact@92", "end",    "anim", "draw"};
  EXPECT_EQ(g_log, want);
}

// A timer slot counts down once per frame and fires once on reaching zero.
class TimerProbe : public pk::Instance {
  PK_KIND(TimerProbe, pk::Instance)
 public:
  // The frame is the world's running counter, not a count from the start of the test, so readers
  // must subtract the counter's value from before the run.
  std::vector<std::pair<int, int>> fired;  // (frame, slot)
  int rearm = 0;
  void on_timer(int s) override {
    fired.push_back({int(world->frame), s});
    // Written while the slot is being handled. The new value starts counting in the next frame:
    // with 3 and then 1, the slot fires in frame 3 and again in 4, not twice in 3.
    if (rearm) alarm[size_t(s)] = rearm;
  }
};
PK_DEFINE_KIND(TimerProbe)

TEST(Frame, TimerSlots) {
  struct Case {
    const char* what;
    int value;
    int rearm;
    std::vector<int> frames;  // frames it fires in, over 12 frames
  };
  const Case cases[] = {
      {"after one frame", 1, 0, {1}},
      {"after five frames", 5, 0, {5}},
      {"zero cancels", 0, 0, {}},
      {"minus one cancels", -1, 0, {}},
      {"re-armed in its own handler", 4, 4, {4, 8, 12}},
      {"re-armed for the next frame", 3, 1, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pktest::Bare w;
    auto* t = w.world.create<TimerProbe>(0, 0);
    // Read before any frame runs. An alarm of 1 must give a difference of 1, so the counter has to
    // have moved on by the time timers are handled.
    uint64_t base = w.world.frame;
    t->alarm[7] = c.value;
    t->rearm = c.rearm;
    w.run(12);
    std::vector<int> got;
    for (auto [f, s] : t->fired) {
      EXPECT_EQ(s, 7);
      got.push_back(f - int(base));
    }
    EXPECT_EQ(got, c.frames);
  }
}

TEST(Frame, CancellingBeforeItFiresRunsNothing) {
  pktest::Bare w;
  auto* t = w.world.create<TimerProbe>(0, 0);
  t->alarm[0] = 3;
  w.run(2);
  // After two frames the slot set to 3 is one frame short of firing. The five frames that follow
  // would show it if zero did not stop it.
  t->alarm[0] = 0;
  w.run(5);
  EXPECT_TRUE(t->fired.empty());
}

// Creates a probe during its step and checks the creation handler ran at once.
class Spawner : public pk::Instance {
  PK_KIND(Spawner, pk::Instance)
 public:
  int child = 0;
  bool child_created_at_once = false;
  void on_step() override {
    // The child's id doubles as the "already done" flag, so later steps create nothing more; this
    // relies on ids not being 0.
    if (child) return;
    g_log.clear();
    auto* c = world->create<FrameProbe>(500, 500);
    // Looked at inside the same step, so a creation handler put off until the end of the phase
    // would fail here. The log was cleared just above, so "create" can only come from this child.
    child_created_at_once = !g_log.empty() && g_log.back() == "create";
    child = c->id;
  }
};
PK_DEFINE_KIND(Spawner)

TEST(Frame, CreationDuringAPhaseRunsTheCreationHandlerAtOnce) {
  pktest::Bare w;
  auto* s = w.world.create<Spawner>(0, 0);
  w.run(1);
  EXPECT_TRUE(s->child_created_at_once);
  ASSERT_NE(w.world.find(s->child), nullptr);
}

TEST(Frame, DestroyRunsItsHandlerOnceAndIsGoneFromQueriesAtOnce) {
  pktest::Bare w;
  auto* wall = w.world.create<FrameWall>(100, 100);
  auto* p = w.world.create<FrameProbe>(100, 100);
  int id = p->id;
  // Shows that the query does find the probe while it lives; without this, the false result after
  // the destruction would prove nothing.
  ASSERT_TRUE(w.world.place_meeting(*wall, wall->x, wall->y, FrameProbe::desc()));
  g_log.clear();
  p->destroy();
  // The repeated calls still go through p, so the object must stay in memory after its first
  // destruction, at least until the frame ends.
  p->destroy();
  w.world.destroy(p);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "destroy"), 1);
  EXPECT_EQ(w.world.find(id), nullptr);
  EXPECT_FALSE(w.world.place_meeting(*wall, wall->x, wall->y, FrameProbe::desc()));
  EXPECT_EQ(w.world.count(FrameProbe::desc()), 0);
  EXPECT_EQ(w.world.at_point(104, 104, FrameProbe::desc()), nullptr);
  // Whole frames after the destruction must not run the handler a second time when the instance is
  // finally cleared away.
  w.run(2);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "destroy"), 1);
}

// Moves and then destroys itself in the same frame, after the last query of
// that frame: the grid must not keep a dangling entry for it.
class MoveThenDie : public pk::Instance {
  PK_KIND(MoveThenDie, pk::Instance)
 public:
  void on_create() override { sprite_index = g_box.get(); }
  void on_animation_end() override {
    // Shifts it from 10 to 50, the very spot where the test later puts a wall and asks what is
    // there.
    x += 40;
    destroy();
  }
};
PK_DEFINE_KIND(MoveThenDie)

TEST(Frame, AnInstanceMovedAndDestroyedLateInTheFrameLeavesTheGridSound) {
  pktest::Bare w;
  auto* a = w.world.create<MoveThenDie>(10, 10);
  a->image_speed = 1;
  w.run(3);
  auto* wall = w.world.create<FrameWall>(50, 10);
  // Asks for the root kind, so a leftover entry of whatever kind would match and be touched by the
  // query.
  EXPECT_EQ(w.world.place(*wall, 50, 10, pk::Instance::desc()), nullptr);
  EXPECT_EQ(w.world.instance_count(), 1);
}

TEST(Frame, IdsNeverComeBack) {
  pktest::Bare w;
  std::vector<int> seen;
  for (int round = 0; round < 5; ++round) {
    for (int k = 0; k < 10; ++k) seen.push_back(w.world.create<FrameWall>(k * 20, 0)->id);
    for (auto* i : w.world.all(FrameWall::desc())) i->destroy();
    // Runs a frame between rounds so that destroyed instances can be cleared away before new ones
    // are created, which is when an id could be reused.
    w.run(1);
  }
  // Strictly rising order across all rounds rules out both repeats and reuse: the first id of a
  // round must exceed the last of the one before.
  for (size_t k = 1; k < seen.size(); ++k) EXPECT_LT(seen[k - 1], seen[k]);
  for (int id : seen) EXPECT_EQ(w.world.find(id), nullptr);
}

class AnimProbe : public pk::Instance {
  PK_KIND(AnimProbe, pk::Instance)
 public:
  std::vector<int> ends;
  void on_create() override { sprite_index = g_anim.get(); }
  void on_animation_end() override { ends.push_back(int(world->frame)); }
};
PK_DEFINE_KIND(AnimProbe)

TEST(Frame, AnimationEndFiresWhenTheFrameIndexWraps) {
  struct Case {
    double speed;
    double start;
    std::vector<int> ends;  // over 16 frames, four-frame sprite
  };
  // With four images, speed 0.5 needs 8 frames to wrap. Speed -1 drops below 0 in the first frame,
  // wraps to 3, then takes four more frames to pass 0 again, giving 1, 5, 9, 13.
  const Case cases[] = {
      {1, 0, {4, 8, 12, 16}}, {0.5, 0, {8, 16}},
      {0.25, 0, {16}},        {2, 0, {2, 4, 6, 8, 10, 12, 14, 16}},
      {-1, 0, {1, 5, 9, 13}}, {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    pktest::Bare w;
    auto* a = w.world.create<AnimProbe>(0, 0);
    a->image_speed = c.speed;
    a->image_index = c.start;
    int base = int(w.world.frame);
    w.run(16);
    std::vector<int> got;
    for (int f : a->ends) got.push_back(f - base);
    EXPECT_EQ(got, c.ends);
    // The wrap must bring the index back into 0 up to but not including 4, for backward play as
    // well.
    EXPECT_GE(a->image_index, 0);
    EXPECT_LT(a->image_index, 4);
  }
}

// --- scenes

std::vector<std::string> g_scene_log;
class Keeper : public pk::Instance {
  PK_KIND(Keeper, pk::Instance)
 public:
  int counter = 0;
  void on_create() override { persistent = true; }
  void on_step() override { ++counter; }
  // The scene name is read as the handler runs, so the log also shows that end handlers still see
  // the old scene and start handlers the new one.
  void on_scene_end() override { g_scene_log.push_back("keeper end " + world->scene_name); }
  void on_scene_start() override { g_scene_log.push_back("keeper start " + world->scene_name); }
  void on_destroy() override { g_scene_log.push_back("keeper destroy"); }
};
PK_DEFINE_KIND(Keeper)

class Local : public pk::Instance {
  PK_KIND(Local, pk::Instance)
 public:
  void on_scene_end() override { g_scene_log.push_back("local end " + world->scene_name); }
  void on_scene_start() override { g_scene_log.push_back("local start " + world->scene_name); }
  void on_destroy() override { g_scene_log.push_back("local destroy"); }
};
PK_DEFINE_KIND(Local)

TEST(Frame, SceneChangeKeepsPersistentInstancesWithoutDestroyingTheRest) {
  pktest::Bare w;
  pk::SceneDef two;
  two.name = "rm_two";
  two.instances.push_back({"Local", 5, 5});
  // The scene names its instances by text, so the kind must be in the registry; the check avoids
  // adding it twice.
  if (!pk::KindRegistry::get().by_name("Local")) pk::KindRegistry::get().add(Local::desc());
  w.world.add_scene(two);
  auto* k = w.world.create<Keeper>(0, 0);
  // Ids are kept rather than pointers because the local instance does not outlive the scene
  // change.
  int keeper = k->id;
  int local = w.world.create<Local>(0, 0)->id;
  w.run(3);
  g_scene_log.clear();
  w.world.goto_scene("rm_two");
  EXPECT_EQ(w.world.scene_name, "rm_test");  // changes at the end of the frame
  w.run(1);
  EXPECT_EQ(w.world.scene_name, "rm_two");
  std::vector<std::string> want = {"keeper end rm_test", "local end rm_test", "keeper start rm_two",
                                   "local start rm_two"};
  // The absence of "local destroy" matters as much as the order: the old local instance goes
  // without its destroy handler.
  EXPECT_EQ(g_scene_log, want);
  ASSERT_NE(w.world.find_as<Keeper>(keeper), nullptr);
  // Three frames before the request and the one in which the scene changes make 4, so the counter
  // was carried over rather than restarted.
  EXPECT_EQ(w.world.find_as<Keeper>(keeper)->counter, 4);
  EXPECT_EQ(w.world.find(local), nullptr);
  EXPECT_EQ(w.world.count(Local::desc()), 1);  // the new scene's own
  w.world.goto_scene("rm_nowhere");            // unknown: stays, says so
  w.run(1);
  EXPECT_EQ(w.world.scene_name, "rm_two");
}

}  // namespace
