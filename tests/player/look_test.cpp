/*
 * Checks which picture the player shows and how it reaches the screen. A table of states goes
 * through on_end_step(), which chooses strip, frame, speed and collision box; other tests step
 * whole frames to see animation and flags change over time. The drawing tests replace the graphics
 * with a recorder and call on_end_step() before on_draw(), because the second paints what the
 * first has chosen. Form, character, health and keys are read from global, which all tests share.
 */
#include <vector>

#include "fixture.h"
#include "player/forms.h"

namespace pelko::test {
namespace {

// The defaults describe a small player standing still and facing right, so a case names only what
// differs. The big box is the default, however, and cases with the small one have to say so.
struct PoseCase {
  const char* name;
  // In the table state 0 stands, 1 walks, 2 is in the air and 3 climbs; holding is 1 for carrying
  // and 2 for holding in the hands.
  double form = 0, state = 0, holding = 0, isduck = 0, firing = 0, stompstyle = 0, isswim = 0;
  double hspeed = 0, vspeed = 0, direct = 1, kicking = 0, turning = 0, pmeter = 0, apariencia = 2;
  const char* strip = "";
  double frame = -1;  // -1: not checked
  double speed = -1;
  bool small_box = false;
};

class PoseChoice : public PlayerLevel, public testing::WithParamInterface<PoseCase> {};

TEST_P(PoseChoice, EndStepPicksTheStrip) {
  const PoseCase& c = GetParam();
  // The run meter belongs to the level manager, not to the player, so one must exist for pmeter to
  // count.
  auto* m = w.create<levelmanager>(0, 0);
  m->pmeter = c.pmeter;
  global.apariencia = c.apariencia;
  global.powerup = c.form;
  pelko* p = player(300, 100);  // in the air: nothing below it
  p->state = c.state;
  p->holding = c.holding;
  p->isduck = c.isduck;
  // Ducking with something held has a flag of its own, which is set here by hand because no step
  // runs to work it out.
  p->isduckhold = c.isduck == 1 && c.holding != 0;
  p->firing = c.firing;
  p->stompstyle = c.stompstyle;
  p->isswim = c.isswim;
  p->hspeed = c.hspeed;
  p->vspeed = c.vspeed;
  p->direct = c.direct;
  p->iamkicking = c.kicking;
  p->turning = c.turning;
  // Called directly and not through a step, so no movement or key handling can change the fields
  // just set.
  p->on_end_step();
  EXPECT_EQ(p->strip(), c.strip);
  ASSERT_NE(p->sprite_index.get(), nullptr);
  if (c.frame >= 0) {
    EXPECT_DOUBLE_EQ(p->image_index, c.frame);
  }
  if (c.speed >= 0) {
    EXPECT_NEAR(p->image_speed, c.speed, 1e-9);
  }
  // player() places the instance 32 above the given top, 100 - 32 = 68. Only the top of the box
  // depends on the case; the bottom is 31 below the origin in either size.
  EXPECT_EQ(p->bbox_top(), 68 + (c.small_box ? kSmallTop : kBigTop));
  EXPECT_EQ(p->bbox_bottom(), 68 + 31);
}

PoseCase pc(const char* name) {
  PoseCase c;
  c.name = name;
  return c;
}

std::vector<PoseCase> pose_cases() {
  std::vector<PoseCase> v;
  auto add = [&](PoseCase c) { v.push_back(c); };
  PoseCase c;
  // 0.99 still shows frame 0, as the index is cut to a whole number, but the first bit of walking
  // speed tips it over to frame 1.
  c = pc("small_stand"), c.strip = "pelko_small_walk", c.frame = 0.99, c.speed = 0,
  c.small_box = true, add(c);
  c = pc("big_stand"), c.form = 1, c.strip = "pelko_big_walk", c.frame = 0.99, add(c);
  c = pc("fire_stand"), c.form = 2, c.strip = "pelko_fire_walk", add(c);
  c = pc("cap_stand"), c.form = 3, c.strip = "pelko_cap_walk", add(c);
  // firing counts down during a throw, so the higher value 8 is the earlier frame 0 and 6 the
  // later frame 1.
  c = pc("fire_throw_frame1"), c.form = 2, c.firing = 6, c.strip = "pelko_fire_shoot", c.frame = 1,
  add(c);
  c = pc("fire_throw_frame0"), c.form = 2, c.firing = 8, c.strip = "pelko_fire_shoot", c.frame = 0,
  add(c);
  // Only form 2 has a throw to show; for form 1 the same counter changes nothing.
  c = pc("big_firing_ignored"), c.form = 1, c.firing = 6, c.strip = "pelko_big_walk", add(c);
  // The walk is animated at a tenth of the speed across the ground: 1.2 gives 0.12, and 2 in
  // hold_walk gives 0.2.
  c = pc("walk"), c.state = 1, c.hspeed = 1.2, c.strip = "pelko_small_walk", c.speed = 0.12,
  c.small_box = true, add(c);
  c = pc("walk_left"), c.state = 1, c.hspeed = -1, c.direct = -1, c.strip = "pelko_small_walk",
  c.small_box = true, add(c);
  // A skid is moving against the way the player faces, here left while facing right. It needs some
  // speed: 2 is enough, while 1.8 in no_skid_slow keeps the walk strip.
  c = pc("skid_right_facing"), c.form = 1, c.state = 1, c.hspeed = -2, c.strip = "pelko_big_skid",
  add(c);
  c = pc("skid_left_facing"), c.form = 1, c.state = 1, c.hspeed = 2, c.direct = -1,
  c.strip = "pelko_big_skid", add(c);
  c = pc("no_skid_slow"), c.form = 1, c.state = 1, c.hspeed = -1.8, c.strip = "pelko_big_walk",
  add(c);
  c = pc("run_full_meter"), c.form = 1, c.state = 1, c.hspeed = 3, c.pmeter = 6,
  c.strip = "pelko_big_run", add(c);
  c = pc("run_blink"), c.form = 1, c.state = 1, c.hspeed = 3, c.pmeter = 7,
  c.strip = "pelko_big_run", add(c);
  c = pc("jump"), c.state = 2, c.vspeed = -2, c.strip = "pelko_small_jump", c.small_box = true,
  add(c);
  c = pc("drop"), c.form = 2, c.state = 2, c.vspeed = 2, c.strip = "pelko_fire_jump_drop", add(c);
  // Falling with a full meter: the running jump goes before the drop strip, which the same vspeed
  // gives in the case above.
  c = pc("runjump"), c.form = 1, c.state = 2, c.vspeed = 2, c.pmeter = 6,
  c.strip = "pelko_big_runjump", add(c);
  c = pc("spin"), c.form = 1, c.state = 2, c.stompstyle = 1, c.strip = "pelko_big_warp",
  c.speed = 0.4, add(c);
  // Swimming is animated only on the way up; sinking holds frame 0 at speed 0.
  c = pc("swim_rising"), c.state = 2, c.isswim = 1, c.vspeed = -1, c.strip = "pelko_small_swim",
  c.speed = 0.15, c.small_box = true, add(c);
  c = pc("swim_sinking"), c.state = 2, c.isswim = 1, c.vspeed = 1, c.strip = "pelko_small_swim",
  c.frame = 0, c.speed = 0, c.small_box = true, add(c);
  // In the air a throw borrows a frame of the swim strip instead of the shoot strip used on the
  // ground.
  c = pc("air_throw"), c.form = 2, c.state = 2, c.firing = 5, c.strip = "pelko_fire_swim",
  c.frame = 1, add(c);
  // Without vertical movement the climb rests on frame 2, and any stray animation speed must be 0
  // or it would not stay there.
  c = pc("climb_still"), c.form = 1, c.state = 3, c.strip = "pelko_big_climb", c.frame = 2,
  c.speed = 0, add(c);
  c = pc("climb_moving"), c.state = 3, c.vspeed = -1, c.strip = "pelko_small_climb", c.speed = 0.15,
  c.small_box = true, add(c);
  c = pc("hold_stand"), c.form = 1, c.holding = 2, c.strip = "pelko_big_hold", c.frame = 0.99,
  add(c);
  c = pc("hold_walk"), c.form = 1, c.state = 1, c.holding = 2, c.hspeed = 2,
  c.strip = "pelko_big_hold", c.speed = 0.2, add(c);
  // Turning with something in the hands shows frame 1 of the warp strip, whatever the walking
  // speed.
  c = pc("hold_turning"), c.form = 1, c.state = 1, c.holding = 2, c.turning = 1,
  c.strip = "pelko_big_warp", c.frame = 1, add(c);
  // The frame of the hold strip in the air depends on appearance and form together: 1 here, 2 for
  // a big player of appearance 1, and 1 again when that player is small.
  c = pc("hold_air_orlan"), c.form = 1, c.state = 2, c.holding = 2, c.strip = "pelko_big_hold",
  c.frame = 1, add(c);
  c = pc("hold_air_vetra_big"), c.form = 1, c.state = 2, c.holding = 2, c.apariencia = 1,
  c.strip = "pelko_big_hold", c.frame = 2, add(c);
  c = pc("hold_air_vetra_small"), c.state = 2, c.holding = 2, c.apariencia = 1,
  c.strip = "pelko_small_hold", c.frame = 1, c.small_box = true, add(c);
  c = pc("hold_spin"), c.form = 1, c.state = 2, c.holding = 2, c.stompstyle = 1,
  c.strip = "pelko_big_warp", c.speed = 0.4, add(c);
  c = pc("carry"), c.form = 1, c.holding = 1, c.strip = "pelko_big_walk", add(c);
  c = pc("kick"), c.form = 2, c.state = 1, c.hspeed = 1, c.kicking = 1, c.strip = "pelko_fire_kick",
  add(c);
  // A big player who ducks gets the small box, so that low gaps let him through; the picture is
  // still that of the big form.
  c = pc("duck_big_small_box"), c.form = 1, c.isduck = 1, c.strip = "pelko_big_duck", c.frame = 0,
  c.speed = 0, c.small_box = true, add(c);
  c = pc("duck_hold"), c.form = 2, c.isduck = 1, c.holding = 2, c.strip = "pelko_fire_duck_hold",
  c.small_box = true, add(c);
  c = pc("cap_jump"), c.form = 3, c.state = 2, c.vspeed = -1, c.strip = "pelko_cap_jump", add(c);
  return v;
}

// GoogleTest builds the test names from these strings, so each case name must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PoseChoice, testing::ValuesIn(pose_cases()),
                         [](const testing::TestParamInfo<PoseCase>& i) {
                           return std::string(i.param.name);
                         });

TEST(Selectors, NamesPerFormAndPose) {
  struct Case {
    Pose pose;
    double form;
    const char* name;
  };
  // The odd ones: carrying has no strip of its own and uses the walk, shooting gives the fire
  // strip for any form listed, and a form that does not exist, -30, falls back to the big one.
  for (Case c :
       {Case{Pose::walk, 0, "pelko_small_walk"}, Case{Pose::walk, 1, "pelko_big_walk"},
        Case{Pose::walk, 2, "pelko_fire_walk"}, Case{Pose::carry, 1, "pelko_big_walk"},
        Case{Pose::drop, 0, "pelko_small_jump_drop"}, Case{Pose::goal, 2, "pelko_fire_goal"},
        Case{Pose::slide, 1, "pelko_big_slide"}, Case{Pose::shoot, 0, "pelko_fire_shoot"},
        Case{Pose::shoot, 3, "pelko_fire_shoot"}, Case{Pose::duck_hold, 3, "pelko_cap_duck_hold"},
        Case{Pose::walk, -30, "pelko_big_walk"}})
    EXPECT_EQ(pose_strip(c.pose, c.form), c.name);
}

TEST(Hearts, OneIconPerStartedHeart) {
  struct Case {
    double vidas, flecha;
    int n;
  };
  // The count is vidas divided by flecha, rounded up: 7 / 2 is 3.5 and gives 4, and 0.001 still
  // gives one. Health of 0 or less gives none, and so does a flecha of 0, which must not be
  // divided by.
  for (Case c : {Case{4.2, 1, 5}, Case{4, 1, 4}, Case{5, 1, 5}, Case{10, 2, 5}, Case{7, 2, 4},
                 Case{0.001, 1, 1}, Case{0, 1, 0}, Case{-0.25, 1, 0}, Case{3, 0, 0}})
    EXPECT_EQ(heart_count(c.vidas, c.flecha), c.n) << c.vidas << " / " << c.flecha;
}

TEST_F(PlayerLevel, StandingAfterWalkingShowsFrameZeroThenWalkingShowsTheNext) {
  // The walk strip has several frames; stand one in if the art is not loaded.
  if (!shared_assets().find_sprite("pelko_small_walk")) {
    pk::Sprite s;
    s.name = "pelko_small_walk";
    s.w = 16, s.h = 32, s.xorig = 8;
    for (int i = 0; i < 3; ++i) s.frames.push_back(pk::Image(16, 32, 0xFF000000));
    s.build_masks();
    // The strip goes into the shared assets, so it is still there for the tests that run after
    // this one.
    shared_assets().add_sprite(std::move(s));
  }
  floor(0, 800);
  pelko* p = player(300);
  step(2);
  EXPECT_EQ(int(p->image_index), 0);
  hold(global.derecha);
  // Stops at the first walking frame, because the check after it wants the index just after it has
  // tipped from 0.99 to 1.
  for (int i = 0; i < 5 && p->state != 1; ++i) step(1);
  ASSERT_EQ(p->state, 1);
  EXPECT_EQ(int(p->image_index), 1);
  let_go(global.derecha);
  step(60);
  EXPECT_EQ(p->state, 0);
  EXPECT_EQ(int(p->image_index), 0);
}

TEST_F(PlayerLevel, TheSkidSoundFollowsTheSkidStrip) {
  floor(0, 3000);
  pelko* p = player(1000);
  step(2);
  // Moving left at 3 with the right key held makes the player face against the movement, which is
  // what picks the skid strip.
  p->hspeed = -3;
  p->state = 1;
  hold(global.derecha);
  step(1);
  EXPECT_EQ(p->strip(), "pelko_small_skid");
  EXPECT_EQ(p->skidnow, 1);
  step(60);
  EXPECT_NE(p->strip(), "pelko_small_skid");
  EXPECT_EQ(p->skidnow, 0);
}

// Records every picture drawn.
struct Shot {
  double x, y, xscale;
  pk::Color tint;
  double alpha;
  bool inverted;
  int w;
  // The address of the picture, not a copy. Tests compare it with the address of a frame in the
  // shared assets to tell exactly which frame was drawn.
  const pk::Image* img;
};
// Only image() is recorded, so rectangles, lines and text never add to the number of shots.
class RecordingGfx : public pk::NullGfx {
 public:
  std::vector<Shot> shots;
  void image(const pk::Image& img, double x, double y, double, double, double xs, double, double,
             pk::Color tint, double alpha, bool inverted, bool) override {
    shots.push_back({x, y, xs, tint, alpha, inverted, img.w, &img});
  }
};

struct DrawWorld {
  RecordingGfx gfx;
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  pk::Input input;
  pk::Window window;
  // Declared last, since it is built from the members above and must be destroyed before them.
  pk::World world{gfx, mixer, input, window, shared_assets()};
  DrawWorld() {
    // Puts the shared state back to its defaults. Tests therefore change global after making a
    // DrawWorld, or their values would be lost.
    global = Globals{};
    register_game(world, {});
    pk::SceneDef s;
    s.name = "rm_test";
    s.width = 2000;
    s.height = 600;
    world.add_scene(s);
    world.start("rm_test");
  }
};

TEST(PlayerDraw, ShadowFirstThenTheSpriteMirroredByFacing) {
  struct Case {
    double direct, stompstyle, state, expect_scale;
  };
  // A spin shows the warp strip unmirrored, its shadow too.
  for (Case c : {Case{1, 0, 0, 1}, Case{-1, 0, 0, -1}, Case{-1, 1, 2, 1}}) {
    DrawWorld d;
    pelko* p = d.world.create<pelko>(100.6, 50);
    global.vidas = 0;  // no hearts
    p->direct = c.direct;
    p->stompstyle = c.stompstyle;
    p->state = c.state;
    p->on_end_step();
    // Drops whatever was recorded while the world started, so the numbers below count this one
    // on_draw() alone.
    d.gfx.shots.clear();
    p->on_draw();
    ASSERT_EQ(d.gfx.shots.size(), 2u);
    const Shot& sh = d.gfx.shots[0];
    const Shot& sp = d.gfx.shots[1];
    EXPECT_EQ(sh.tint, pk::c_black);
    EXPECT_DOUBLE_EQ(sh.alpha, 0.25);
    EXPECT_DOUBLE_EQ(sh.x, 104);  // rounded x, plus 3
    EXPECT_DOUBLE_EQ(sh.y, 53);
    EXPECT_DOUBLE_EQ(sp.x, 101);
    EXPECT_DOUBLE_EQ(sp.y, 50);
    EXPECT_EQ(sh.xscale, c.expect_scale);
    EXPECT_EQ(sp.xscale, c.expect_scale);
    EXPECT_FALSE(sp.inverted);
  }
}

TEST(PlayerDraw, TheChosenCharacterIsDrawnAndBreathesWhileStanding) {
  // Looks for another character's strip, because a test above may have added a pelko_small_walk of
  // its own even without the art.
  if (!shared_assets().find_sprite("quillo_small_walk")) GTEST_SKIP() << "the art files are not loaded";
  for (double character : {0.0, 1.0, 2.0, 3.0})
    for (double appearance : {1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << "character " << character << " appearance " << appearance);
      DrawWorld d;
      global.jugador = character;
      global.apariencia = appearance;
      global.powerup = 1;
      pelko* p = d.world.create<pelko>(100, 50);
      global.vidas = 0;  // no hearts
      // Draws once and returns the picture of the second shot, the sprite after its shadow. A
      // lambda that returns a value cannot use the fatal checks, so a wrong count gives null and
      // the comparison fails.
      auto drawn = [&] {
        d.gfx.shots.clear();
        p->on_draw();
        EXPECT_EQ(d.gfx.shots.size(), 2u);
        return d.gfx.shots.size() == 2 ? d.gfx.shots[1].img : nullptr;
      };
      auto frame = [&](Pose pose, int i) {
        return &shared_assets().sprite(look_name(pose_strip(pose), character, appearance))->frames[size_t(i)];
      };
      const pk::Sprite* idle = shared_assets().sprite(look_name(idle_strip(1), character, appearance));
      p->on_end_step();
      EXPECT_EQ(drawn(), &idle->frames[0]);
      for (int i = 0; i < 45; ++i) p->on_end_step();
      EXPECT_EQ(drawn(), &idle->frames[1]);  // the chest lifts
      p->state = 1;
      p->hspeed = 1;
      p->on_end_step();
      EXPECT_EQ(drawn(), frame(Pose::walk, 0));
      // Set without another on_end_step(): on_draw() has to look at the index itself to follow the
      // animation.
      p->image_index = 2;
      EXPECT_EQ(drawn(), frame(Pose::walk, 2));
      p->state = 2;
      p->vspeed = -3;
      p->on_end_step();
      EXPECT_EQ(drawn(), frame(Pose::jump, 0));
    }
}

TEST(PlayerDraw, FlashingDrawsInvertedWithoutShadow) {
  DrawWorld d;
  pelko* p = d.world.create<pelko>(100, 50);
  global.vidas = 0;
  p->isflashing = 1;
  // Flashing overrides the blinking: the sprite is drawn at full alpha although image_alpha is 0.
  p->image_alpha = 0;
  p->on_end_step();
  d.gfx.shots.clear();
  p->on_draw();
  ASSERT_EQ(d.gfx.shots.size(), 1u);
  EXPECT_TRUE(d.gfx.shots[0].inverted);
  EXPECT_DOUBLE_EQ(d.gfx.shots[0].alpha, 1);
}

TEST(PlayerDraw, HeartsInARowAboveThePlayer) {
  DrawWorld d;
  pelko* p = d.world.create<pelko>(100, 50);
  global.vidas = 2.5;
  p->on_end_step();
  d.gfx.shots.clear();
  p->on_draw();
  ASSERT_EQ(d.gfx.shots.size(), 5u);  // shadow, sprite, three hearts
  int hw = d.gfx.shots[2].w;
  // The row starts 20 to the left of the player's x of 100, with 2 pixels between icons. Health of
  // 2.5 makes three of them.
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(d.gfx.shots[size_t(2 + i)].x, 80 + i * (2 + hw));
}

}  // namespace
}  // namespace pelko::test

namespace pelko::test {
namespace {

TEST_F(PlayerLevel, FireFormThrowShowsTheShootPose) {
  struct Case {
    double form, holding;
    bool throws;
  };
  // Two things stop a throw, the wrong form and full hands, and each is tried alone.
  for (Case c : {Case{2, 0, true}, Case{1, 0, false}, Case{2, 2, false}}) {
    SCOPED_TRACE(testing::Message() << "form " << c.form << " holding " << c.holding);
    TestWorld t;
    t.empty_scene("rm_test", 3000, 700);
    global.powerup = c.form;
    for (double x = 0; x < 800; x += 16)
      t.world.create<solid>(x, 400)->sprite_index = cell_sprite();
    pelko* p = t.world.create<pelko>(300, 368);
    t.run(2);
    p->holding = c.holding;
    t.input.raw_key(int(global.lanzar_agarrar), true);
    t.run(2);
    EXPECT_EQ(p->firing, c.throws ? 8 : 0);
    EXPECT_EQ(p->strip() == "pelko_fire_shoot", c.throws);
    // The key is still down, yet the throw has run out and no other has followed.
    t.run(10);
    EXPECT_EQ(p->firing, 0);
    EXPECT_NE(p->strip(), "pelko_fire_shoot");
  }
}

}  // namespace
}  // namespace pelko::test
