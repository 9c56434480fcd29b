/*
 * Drives a simulated player frame by frame through raw key input and compares its position, speed,
 * state and timers with expected numbers. Single scenarios run in the fixture's own world through
 * floor, player, hold and step, while tests that loop over cases mostly build a new TestWorld per
 * case, so objects of one case cannot touch the next. Form, style and key map sit in global,
 * outside the world. Y grows downward: a jump has negative vspeed and a higher point a smaller y.
 * Motion adds gravity before a test reads vspeed, so start speeds are checked as vspeed minus
 * gravity.
 */
#include <algorithm>
#include <vector>

#include "fixture.h"
#include "player/forms.h"
#include "terrain/slippery_floor.h"

namespace pelko::test {
namespace {

using Movement = PlayerLevel;

// Box edges are inclusive pixel rows, so a player resting on a top of 400 has y 368 and a
// bbox_bottom of 399, not 400. The drop of 0 starts in the resting position and must stay there,
// and the others must end at exactly the same height without a leftover fraction.
TEST_F(Movement, LandingPutsTheOriginThirtyTwoAboveTheTop) {
  struct Case {
    double form, top, drop;
  };
  for (Case c :
       {Case{0, 400, 0}, Case{0, 400, 37}, Case{1, 400, 90}, Case{1, 256, 13}, Case{2, 512, 150}}) {
    SCOPED_TRACE(testing::Message() << "form " << c.form << " top " << c.top << " drop " << c.drop);
    TestWorld t;
    t.empty_scene("rm_test", 3000, 700);
    global.powerup = c.form;
    for (double x = 0; x < 320; x += 16) {
      auto* s = t.world.create<solid>(x, c.top);
      s->sprite_index = cell_sprite();
    }
    pelko* p = t.world.create<pelko>(160, c.top - 32 - c.drop);
    t.run(120);
    ASSERT_TRUE(p->alive());
    EXPECT_DOUBLE_EQ(p->y, c.top - 32);
    EXPECT_EQ(p->bbox_bottom(), c.top - 1);
    EXPECT_EQ(p->vspeed, 0);
    EXPECT_EQ(p->gravity, 0);
    EXPECT_EQ(p->state, 0);
  }
}

TEST_F(Movement, AFastFallOntoASingleCellDoesNotPassThrough) {
  cell(160, kFloor);
  pelko* p = player(168, kFloor - 380);
  for (int i = 0; i < 200; ++i) {
    step(1);
    // Capped at 4 in the step; this frame's gravity comes on top.
    ASSERT_LE(p->vspeed, 4 + 0.3 + 1e-9);
    // At rest the bottom is kFloor - 1. The extra room covers one frame's fall of at most 4.3
    // pixels into the cell before it is resolved. Checking each frame catches a deeper dip even if
    // a later frame would correct it.
    ASSERT_LT(p->bbox_bottom(), kFloor + 5);
  }
  EXPECT_DOUBLE_EQ(p->y, kFloor - 32);
  EXPECT_EQ(p->state, 0);
}

// The key map holds doubles, and each value here is unusable in its own way: 1e300 does not fit an
// int, -7 is negative, and NaN fails ordinary range comparisons. Converting the first or the last
// to int without a check is undefined behaviour in C++.
TEST_F(Movement, KeyMapValuesOutsideTheKeyRangeAreIgnored) {
  floor(0, 800);
  global.saltar = 1e300;
  global.derecha = -7;
  global.izquierda = std::nan("");
  pelko* p = player(300);
  step(10);
  EXPECT_EQ(p->state, 0);
  EXPECT_DOUBLE_EQ(p->y, kFloor - 32);
}

TEST_F(Movement, TopSpeedIsOneAndAHalfWalkingAndThreeRunning) {
  floor(0, 3000);
  pelko* p = player(100);
  hold(global.derecha);
  step(120);
  EXPECT_DOUBLE_EQ(p->hspeed, 1.5);
  hold(global.lanzar_agarrar);
  step(120);
  EXPECT_DOUBLE_EQ(p->hspeed, 3);
  // Letting go of the run key eases back down by 0.025 a frame.
  let_go(global.lanzar_agarrar);
  step(1);
  EXPECT_NEAR(p->hspeed, 2.975, 1e-9);
  // Easing from 2.975 to 1.5 at 0.025 a frame takes 59 frames, so 120 leaves room and also shows
  // that the speed stops at the walking limit.
  step(120);
  EXPECT_DOUBLE_EQ(p->hspeed, 1.5);
  let_go(global.derecha);
  // Coasting on a plain floor loses 0.05 a frame, so 1.5 is gone after 30 frames. The exact zero
  // also shows that slowing down does not overshoot into the other direction.
  step(60);
  EXPECT_EQ(p->hspeed, 0);
  EXPECT_EQ(p->state, 0);
}

TEST_F(Movement, JumpStartSpeedFollowsTheRunningSpeed) {
  struct Case {
    double hspeed, apariencia, expected;
    bool spin;
  };
  // The pairs 0.9/1.0 and 2.8/2.9 enclose the two places where the start speed changes, and -3
  // shows that the size of the speed counts, not its sign. In style 2 the spin key starts 0.1
  // weaker at each level, for example -4.4 instead of -4.5.
  const Case cases[] =
      {
          {0, 2, -3.85, false},   {0.9, 2, -3.85, false}, {1.0, 2, -4.05, false},
          {2.8, 2, -4.05, false}, {2.9, 2, -4.5, false},  {-3, 2, -4.5, false},
          {0, 2, -3.75, true},    {2, 2, -3.95, true},    {3, 2, -4.4, true},
          {0, 1, -3.85, true},    {3, 1, -4.5, true},  // the vetra style's spin key jumps plainly
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.hspeed << (c.spin ? " spin" : " jump"));
    TestWorld t;
    t.empty_scene("rm_test", 3000, 700);
    global.apariencia = c.apariencia;
    for (double x = 0; x < 3000; x += 16)
      t.world.create<solid>(x, 400)->sprite_index = cell_sprite();
    pelko* p = t.world.create<pelko>(1000, 368);
    t.run(2);
    p->hspeed = c.hspeed;
    // The speed is written by hand, so the state has to be made to match it: 0 for standing, 1 for
    // moving on the ground.
    p->state = c.hspeed == 0 ? 0 : 1;
    t.input.raw_key(int(c.spin ? global.saltar_spin : global.saltar), true);
    t.run(1);
    EXPECT_EQ(p->state, 2);
    EXPECT_EQ(p->jumpnow, 1);
    // The motion already added this frame's gravity.
    EXPECT_NEAR(p->vspeed - p->gravity, c.expected, 1e-9);
    EXPECT_EQ(p->stompstyle, c.spin && c.apariencia == 2 ? 1 : 0);
  }
}

// With something in hand the spin key must give the standing jump's -3.85 rather than the spin's
// -3.75, and stompstyle must stay 0.
TEST_F(Movement, SpinKeyJumpsPlainlyWhileHoldingSomething) {
  floor(0, 800);
  pelko* p = player(300);
  step(2);
  p->holding = 2;
  tap(global.saltar_spin);
  EXPECT_EQ(p->stompstyle, 0);
  EXPECT_NEAR(p->vspeed - p->gravity, -3.85, 1e-9);
}

// Starts a jump and returns the smallest y seen in 90 frames, which is the highest point. The
// caller must have the player on the floor with the key up.
double apex(PlayerLevel& lv, pelko* p, int held_frames) {
  double top = p->y;
  lv.w.input.raw_key(int(global.saltar), true);
  for (int i = 0; i < 90; ++i) {
    // The release comes before the step, so held_frames 1 keeps the key down for frame 0 alone.
    // With 90 the loop ends first and the key is still down on return, so such a call has to be
    // the last one in a test.
    if (i == held_frames) lv.w.input.raw_key(int(global.saltar), false);
    lv.w.step();
    top = std::min(top, double(p->y));
  }
  return top;
}

TEST_F(Movement, HoldingJumpGoesHigherThanTapping) {
  floor(0, 800);
  pelko* p = player(300);
  step(2);
  double tapped = apex(*this, p, 1);
  ASSERT_EQ(p->state, 0);  // back on the floor
  double held = apex(*this, p, 90);
  double ground = kFloor - 32;
  EXPECT_GT(ground - tapped, 20);
  EXPECT_GT(ground - held, 60);
  // Both values are y coordinates, so the higher jump is the smaller number and tapped - held is
  // the height gained by holding.
  EXPECT_GT(tapped - held, 30);
}

TEST_F(Movement, RisingWithTheKeyHeldUsesLowGravity) {
  floor(0, 800);
  pelko* p = player(300);
  step(2);
  hold(global.saltar);
  step(1);
  EXPECT_DOUBLE_EQ(p->gravity, 0.1);
  while (p->vspeed <= -1) step(1);
  // The loop ends once the rise is slower than 1 pixel a frame. The next step moves jumpnow from 1
  // to 2 and gravity from 0.1 to 0.3, although the key is still down.
  step(1);
  EXPECT_EQ(p->jumpnow, 2);
  EXPECT_DOUBLE_EQ(p->gravity, 0.3);
}

// Walks off the right end of a ledge and presses jump `late` frames after the
// first frame without support.
bool jumps_after_ledge(int late) {
  TestWorld t;
  t.empty_scene("rm_test", 3000, 700);
  for (double x = 0; x < 320; x += 16) t.world.create<solid>(x, 400)->sprite_index = cell_sprite();
  // The last cell starts at 304 and ends at 320, so the player has a short walk to the edge.
  pelko* p = t.world.create<pelko>(280, 368);
  t.input.raw_key(int(global.derecha), true);
  // A nonzero statedelay marks the first frame without support. The limit of 200 keeps the loop
  // finite if that never happens.
  for (int i = 0; i < 200 && p->statedelay == 0; ++i) t.run(1);
  // This is EXPECT because ASSERT macros return without a value and cannot be used in a function
  // that returns bool.
  EXPECT_EQ(p->statedelay, 1);
  t.run(late);
  t.input.raw_key(int(global.saltar), true);
  t.run(1);
  // A fresh jump is still faster than 3 upward after one frame of gravity, while a player who
  // merely falls has a positive vspeed.
  return p->vspeed < -3;
}

TEST_F(Movement, JumpStillWorksForAFewFramesAfterWalkingOffALedge) {
  // The first frame without support and the three after it still count as
  // ground: five frames in all with the last supported one.
  const std::pair<int, bool> cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {6, false}};
  for (auto [late, jumps] : cases) {
    SCOPED_TRACE(late);
    EXPECT_EQ(jumps_after_ledge(late), jumps);
  }
}

// One floor and key combination, with the hspeed before and after a single frame. The name becomes
// part of the test's name, so it must be unique and made of letters, digits and underscores.
struct AccelCase {
  const char* name;
  const char* theme;
  double night;
  bool slippery;
  double start;
  int key;  // 1 right, -1 left, 0 none
  double expected;
};

class Acceleration : public PlayerLevel, public testing::WithParamInterface<AccelCase> {};

TEST_P(Acceleration, OneFrameOnTheFloor) {
  const AccelCase& c = GetParam();
  theme(c.theme);
  global.modo_noche = c.night;
  if (c.slippery) {
    for (double x = 0; x < 3000; x += 16)
      w.create<slippery_floor>(x, kFloor)->mask_index = cell_sprite();
    // Each slippery floor refers through mysolid to a separate solid, which needs the cell mask as
    // well. The lookup can come back empty, hence the check on the pointer.
    for (auto* f : w.all<slippery_floor>())
      if (auto* s = w.find(f->mysolid)) s->mask_index = cell_sprite();
  } else {
    floor(0, 3000);
  }
  pelko* p = player(1000);
  step(2);
  // Speed, facing and state are set together so that the measured frame begins like one in the
  // middle of a walk. The two steps before it let the player settle on the floor.
  p->hspeed = c.start;
  p->direct = c.start < 0 ? -1 : 1;
  p->state = 1;
  if (c.key) hold(c.key > 0 ? global.derecha : global.izquierda);
  step(1);
  EXPECT_NEAR(p->hspeed, c.expected, 1e-9);
}

// On a plain floor a frame adds 0.06 forward, 0.135 when reversing and takes 0.05 when coasting;
// slippery floor gives 0.04, 0.04 and 0.025. Snow differs only at night, and its reversal is not
// symmetric: -1 becomes -0.99 with right held, but 1 becomes 0.96 with left held.
INSTANTIATE_TEST_SUITE_P(
    Floors, Acceleration,
    testing::Values(AccelCase{"plain_forward", "", 0, false, 1, 1, 1.06},
                    AccelCase{"plain_reverse_right", "", 0, false, -1, 1, -1 + 0.135},
                    AccelCase{"plain_reverse_left", "", 0, false, 1, -1, 1 - 0.135},
                    AccelCase{"plain_coast", "", 0, false, 1, 0, 0.95},
                    AccelCase{"snow_day_is_plain", "bg_snow", 0, false, -1, 1, -1 + 0.135},
                    AccelCase{"snow_reverse_right", "bg_snow", 1, false, -1, 1, -0.99},
                    AccelCase{"snow_reverse_left", "bg_snow", 1, false, 1, -1, 0.96},
                    AccelCase{"snow_forward", "bg_snow", 1, false, 1, 1, 1.06},
                    AccelCase{"snow_coast", "bg_snow", 1, false, 1, 0, 0.995},
                    AccelCase{"slip_reverse", "", 0, true, -1, 1, -0.96},
                    AccelCase{"slip_forward", "", 0, true, 1, 1, 1.04},
                    AccelCase{"slip_coast", "", 0, true, 1, 0, 0.975}),
    [](const testing::TestParamInfo<AccelCase>& i) { return std::string(i.param.name); });

TEST_F(Movement, DuckingUnderALowCeilingKeepsABigPlayerDown) {
  for (double form : {0.0, 1.0}) {
    SCOPED_TRACE(form);
    TestWorld t;
    t.empty_scene("rm_test", 3000, 700);
    global.powerup = form;
    for (double x = 0; x < 800; x += 16)
      t.world.create<solid>(x, 400)->sprite_index = cell_sprite();
    pelko* p = t.world.create<pelko>(300, 368);
    t.run(2);
    t.input.raw_key(int(global.abajo), true);
    t.run(2);
    ASSERT_EQ(p->isduck, 1);
    EXPECT_EQ(p->bbox_top(), 368 + 18);  // the small box while down
    // A ceiling whose underside leaves a 16-pixel gap over the floor.
    for (double x = 272; x < 336; x += 16)
      t.world.create<solid>(x, 400 - 32)->sprite_index = cell_sprite();
    t.input.raw_key(int(global.abajo), false);
    t.run(3);
    EXPECT_EQ(p->isduck, form == 0 ? 0 : 1);
    // In both forms the ceiling must not push the player out of place.
    EXPECT_DOUBLE_EQ(p->y, 368);
  }
}

TEST_F(Movement, DuckingSlowsDownAndHoldingPreventsIt) {
  floor(0, 3000);
  pelko* p = player(1000);
  step(2);
  p->hspeed = 1;
  p->state = 1;
  hold(global.abajo);
  step(1);
  EXPECT_EQ(p->isduck, 1);
  // A ducking player slows like a coasting one, from 1 to 0.95 in a frame.
  EXPECT_NEAR(p->hspeed, 0.95, 1e-9);
  let_go(global.abajo);
  step(2);
  p->holding = 2;
  hold(global.abajo);
  step(1);
  EXPECT_EQ(p->isduck, 0);
}

TEST_F(Movement, WallsStopThePlayerWithoutOverlap) {
  floor(0, 800);
  for (double y = kFloor - 64; y < kFloor; y += 16) cell(400, y);
  pelko* p = player(340);
  hold(global.derecha);
  hold(global.lanzar_agarrar);
  for (int i = 0; i < 120; ++i) {
    step(1);
    // The wall's first column is 400 and bbox_right is inclusive, so 399 is the furthest allowed
    // value. Running is used because it brings the largest step into the wall.
    ASSERT_LT(p->bbox_right(), 400) << "frame " << i;
  }
  EXPECT_GT(p->bbox_right(), 396);
  let_go(global.derecha);
  hold(global.izquierda);
  step(30);
  EXPECT_LT(p->hspeed, 0);
}

TEST_F(Movement, HeadBumpsTheBlockAboveOnce) {
  floor(0, 800);
  auto* b = cell<blockparent>(296, kFloor - 80);
  cell(296, kFloor - 80);  // its solid companion
  pelko* p = player(304);
  step(2);
  hold(global.saltar);
  int bumps = 0;
  for (int i = 0; i < 60; ++i) {
    // Reading ready before the step lets the test count changes from 0 to 1. A block that stays at
    // 1 for several frames counts once, and a second hit within the 60 frames would count again.
    double before = b->ready;
    step(1);
    if (before == 0 && b->ready == 1) {
      ++bumps;
      EXPECT_EQ(b->vspeed, -2);
      EXPECT_EQ(b->alarm[0], 4);
      EXPECT_EQ(p->jumpnow, 2);
      EXPECT_GE(p->bbox_top(), b->bbox_bottom());
    }
  }
  EXPECT_EQ(bumps, 1);
}

TEST_F(Movement, FallingOutOfTheSceneKillsExceptInTheCastle) {
  for (const char* th : {"bg_ground", "bg_castle"}) {
    SCOPED_TRACE(th);
    TestWorld t;
    t.empty_scene("rm_test", 1000, 300);
    t.world.backgrounds[0].picture = th;
    pelko* p = t.world.create<pelko>(300, 200);
    // The id is kept because the player may be destroyed during the run, after which p must not be
    // used.
    int id = p->id;
    t.run(120);
    EXPECT_EQ(t.world.exists(id), std::string(th) == "bg_castle");
  }
}

TEST_F(Movement, ThePlayerNeverRisesAboveTheSceneTopLimit) {
  pelko* p = player(300, 0);
  // Y is overwritten after creation, so a single step has to bring the player from -300 back to
  // -96 or lower on the screen.
  p->y = -300;
  step(1);
  EXPECT_GE(p->y, -96);
}

TEST_F(Movement, UnderwaterThePlayerSwimsWithStrokes) {
  theme("bg_underwater");
  floor(0, 800);
  pelko* p = player(300);
  step(2);
  EXPECT_EQ(p->isswim, 1);
  tap(global.saltar);
  // A stroke starts at -1.2, much weaker than the -3.85 of a standing jump.
  EXPECT_NEAR(p->vspeed - p->gravity, -1.2, 1e-9);
  EXPECT_EQ(p->state, 2);
  hold(global.derecha);
  step(100);
  EXPECT_LE(p->hspeed, 1.5);
  EXPECT_LE(p->vspeed, 1);
}

TEST_F(Movement, StompBounceDependsOnTheJumpKeyAndWater) {
  struct Case {
    bool key, water;
    double vs, jumpnow;
  };
  for (Case c : {Case{true, false, -4, 1}, Case{false, false, -4, 2}, Case{false, true, -2, 2}}) {
    TestWorld t;
    t.empty_scene("rm_test", 3000, 700);
    pelko* p = t.world.create<pelko>(300, 100);
    p->isswim = c.water;
    if (c.key) t.input.raw_key(int(global.saltar), true);
    t.run(1);
    double y0 = p->y;
    // Calls the bounce directly, with no enemy in the scene. It sets vspeed to -4, or -2 in water,
    // and lifts the player one pixel at once. A held key gives jumpnow 1, the low gravity rise;
    // otherwise jumpnow is 2.
    p->user(1);
    EXPECT_EQ(p->vspeed, c.vs);
    EXPECT_EQ(p->jumpnow, c.jumpnow);
    EXPECT_EQ(p->state, 2);
    EXPECT_DOUBLE_EQ(p->y, y0 - 1);
  }
}

TEST_F(Movement, ChaserCounterRestartsOnlyFromStageThree) {
  for (double stage : {2.0, 3.0}) {
    TestWorld t;
    t.empty_scene("rm_test", 3000, 700);
    global.nivel = stage;
    for (double x = 0; x < 800; x += 16)
      t.world.create<solid>(x, 400)->sprite_index = cell_sprite();
    pelko* p = t.world.create<pelko>(300, 368);
    t.run(1499);
    // The counter runs 500 behind the frame count: 999 after 1499 frames. The next frame reaches
    // 1000, where stage 3 starts again from 0 and stage 2 keeps the value.
    EXPECT_EQ(p->tiempo_pasado, 999);
    t.run(1);
    EXPECT_EQ(p->tiempo_pasado, stage > 2 ? 0 : 1000);
  }
}

TEST_F(Movement, DisabledControlsIgnoreMovementJumpsAndTools) {
  floor(0, 800);
  global.herramienta = 2;
  pelko* p = player(300);
  step(2);
  p->disablecontrols = 1;
  hold(global.derecha);
  hold(global.saltar);
  hold(pk::vk::left);
  step(5);
  EXPECT_EQ(p->hspeed, 0);
  EXPECT_EQ(p->state, 0);
  EXPECT_EQ(p->alarm[7], -1);
  // These keys are released while controls are still off, so the later tap is a new press.
  // global.derecha stays down, which is why hspeed is positive at the end.
  let_go(global.saltar);
  let_go(pk::vk::left);
  p->disablecontrols = 0;
  step(1);
  tap(pk::vk::left);
  EXPECT_EQ(p->alarm[7], 1);  // the shooting tool fires next frame
  EXPECT_GT(p->hspeed, 0);
}

TEST_F(Movement, NightSkyFallsSlowly) {
  theme("bg_sky");
  global.modo_noche = 1;
  pelko* p = player(300, 0);
  for (int i = 0; i < 120; ++i) {
    step(1);
    // The limit here is 0.9 plus the frame's own gravity of 0.2, against 4 plus 0.3 in the plain
    // fall.
    ASSERT_LE(p->vspeed, 0.9 + 0.2 + 1e-9);
  }
  EXPECT_NEAR(p->gravity, 0.2, 1e-9);
}

TEST_F(Movement, SameInputSameRun) {
  // Two worlds fed the same keys end in the same place with the same timers.
  auto run = [] {
    TestWorld t;
    t.empty_scene("rm_test", 3000, 700);
    // Both runs need the same seed, or random timers could differ although the keys are equal.
    t.world.rng.reseed(5);
    for (double x = 0; x < 3000; x += 16)
      t.world.create<solid>(x, 400)->sprite_index = cell_sprite();
    pelko* p = t.world.create<pelko>(100, 368);
    for (int f = 0; f < 400; ++f) {
      // Right is down for 70 of every 90 frames, jump for 12 of every 45, and the run key from
      // frame 201 on, so the run mixes turns of speed, landings and jumps.
      t.input.raw_key(int(global.derecha), f % 90 < 70);
      t.input.raw_key(int(global.saltar), f % 45 < 12);
      t.input.raw_key(int(global.lanzar_agarrar), f > 200);
      t.run(1);
    }
    // Guards against a pass in which two players that never moved compare equal.
    EXPECT_GT(p->x, 400);
    return t.world.dump()["instances"].dump();
  };
  EXPECT_EQ(run(), run());
}

TEST_F(Movement, CreationTakesHealthAndTheHeldObject) {
  global.flecha = 2;
  global.shallihold = 2;
  pelko* p = player(300);
  EXPECT_EQ(global.vidas, 10);
  EXPECT_EQ(p->holding, 2);
  // Creation moves the held object from global into the player and clears the global, so the value
  // is not taken twice.
  EXPECT_EQ(global.shallihold, 0);
  EXPECT_EQ(p->alarm[5], 8);
  EXPECT_GE(p->alarm[9], 24);
  EXPECT_LT(p->alarm[9], 120);
}

// Turning around with an object in hand shows the turn for 7 frames, only in
// the orlan style and never during a spin.
TEST_F(Movement, TurningWithAnObjectInHand) {
  struct Case {
    double apariencia, holding, stompstyle, turns;
  };
  // The first case turns; each of the others changes one field of it, the style, the held object
  // or the spin, and must not turn.
  for (Case c : {Case{2, 2, 0, 1}, Case{1, 2, 0, 0}, Case{2, 0, 0, 0}, Case{2, 2, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.apariencia << " " << c.holding << " " << c.stompstyle);
    TestWorld t;
    t.empty_scene("rm_test", 1000, 600);
    for (double x = 0; x < 1000; x += 16) t.world.create<solid>(x, 400)->sprite_index = cell_sprite();
    global.apariencia = c.apariencia;
    pelko* p = t.world.create<pelko>(500, 368);
    t.run(2);
    p->holding = c.holding;
    p->stompstyle = c.stompstyle;
    p->direct = -1;
    t.input.raw_key(int(global.derecha), true);
    t.run(1);
    EXPECT_EQ(p->direct, 1);
    EXPECT_EQ(p->turning, c.turns);
    if (c.turns == 1) {
      EXPECT_EQ(p->strip(), "pelko_small_warp");
      // The key frame is the first of the turn, so this reaches the sixth, still turning. Two more
      // reach the eighth, by which the turn has to be over.
      t.run(5);
      EXPECT_EQ(p->turning, 1);
      t.run(2);
      EXPECT_EQ(p->turning, 0);
    }
    global.apariencia = 2;
  }
}

// The box is the form's from creation on, before any end-step has run: a
// small player's first frame of walls and ceilings uses the small box.
TEST_F(Movement, CreationGivesTheBoxOfTheCurrentForm) {
  for (double form : {0.0, 1.0, 2.0, 3.0}) {
    SCOPED_TRACE(form);
    global.powerup = form;
    // The form is set before creation because the box is read with no step in between. The 40
    // pixel spacing keeps the four players apart.
    pelko* p = player(300 + 40 * form);
    EXPECT_EQ(p->bbox_top(), int(p->y) + (form == 0 ? kSmallTop : kBigTop));
    // The bottom is 31 below the origin in all four forms, which is why landing height does not
    // depend on the form.
    EXPECT_EQ(p->bbox_bottom(), int(p->y) + 31);
  }
}

TEST_F(Movement, HealthRegainsSlowlyUpToFive) {
  floor(0, 800);
  player(300);
  // Written after player(), since creation can itself set vidas.
  global.vidas = 4.9;
  step(50);
  EXPECT_NEAR(global.vidas, 4.95, 1e-9);
  // At 0.001 a frame, 50 frames add 0.05. Another 200 would reach 5.15 without a stop, so staying
  // below 5.001 proves the limit, with room for rounding.
  step(200);
  EXPECT_LT(global.vidas, 5.001);
  EXPECT_GE(global.vidas, 5);
}

}  // namespace
}  // namespace pelko::test
