// Springs, the shelter guard, the bumper, the gates and the hazards.
#include <gtest/gtest.h>

#include "game/restart_edition.h"
#include "engine/mathx.h"
#include "level/levelmanager.h"
#include "support.h"
#include "terrain/block.h"
#include "terrain/block_rock.h"
#include "terrain/bumper.h"
#include "game/families.h"
#include "game/families.h"
#include "terrain/hazards.h"
#include "terrain/spring.h"

namespace pelko::test {
namespace {

// One row of the bumper table: where the player stands and how fast it moves, then the exact
// vertical speed and number of bounce calls expected.
struct BumperCase {
  const char* what;
  double player_y;  // the bumper's origin is at y 100
  double vspeed_before;
  double vspeed_after;
  int bounces;
  const char* theme;
};

TEST(Bumper, FromAboveBouncesFromTheSideReverses) {
  const BumperCase cases[] = {
      {"above", 60, 3, -5, 1, "bg_ground"},
      {"above under water", 60, 1, -2.125, 1, "bg_underwater"},
      {"side", 80, 3, -3, 0, "bg_ground"},
      {"side rising", 90, -2, 2, 0, "bg_ground"},
  };
  // touch_player is called directly and the world is not stepped, so the speeds checked are the
  // ones the contact itself wrote.
  for (const BumperCase& c : cases) {
    SCOPED_TRACE(c.what);
    BlockWorld t;
    t.world.backgrounds[0].picture = c.theme;
    bumper* b = t.world.create<bumper>(100, 100);
    test_player* p = t.make_player(90, c.player_y);
    p->vspeed = c.vspeed_before;
    b->touch_player(*p);
    EXPECT_EQ(p->vspeed, c.vspeed_after);
    EXPECT_EQ(p->count(1), c.bounces);
    // The push runs from the bumper's origin through a point 16 below the player's origin. For the
    // first case that is 10 left and 24 up, a distance of 26, so hspeed is 3 * -10 / 26, about
    // -1.15. With the player at x 90 the cosine is negative in every row.
    double dir = pk::point_direction(100, 100, 90, c.player_y + 16);
    EXPECT_NEAR(p->hspeed, 3 * pk::dcos(dir), 1e-9);
    EXPECT_LT(p->hspeed, 0) << "pushed away to the left";
    EXPECT_EQ(b->ready, 1);
    EXPECT_TRUE(t.world.audio.is_playing("snd_bumper")) << "the swell is heard";
  }
}

TEST(Bumper, CannotBounceAgainUntilItsSwellIsOver) {
  BlockWorld t;
  bumper* b = t.world.create<bumper>(100, 100);
  test_player* p = t.make_player(90, 60);
  b->touch_player(*p);
  int idle_after = 0;
  // idle_after also ends the loop: it stays 0 while the bumper is busy, so one that does not
  // settle within 20 steps fails the check below with 0.
  for (int f = 1; f <= 20 && !idle_after; ++f) {
    t.world.step();
    if (b->ready == 0) idle_after = f;
  }
  EXPECT_EQ(idle_after, 9);
  EXPECT_EQ(b->scale, 1);
}

TEST(Bumper, Blinks) {
  BlockWorld t;
  bumper* b = t.world.create<bumper>(100, 100);
  // Stops one step short of the change to pin the exact frame: 119 steps still show frame 0, the
  // next shows frame 1, and ten more bring frame 0 back.
  t.run(119);
  EXPECT_EQ(b->image_index, 0);
  t.run(1);
  EXPECT_EQ(b->image_index, 1);
  t.run(10);
  EXPECT_EQ(b->image_index, 0);
  // The next wait is checked as a range, from 120 up to but not including 240, not as one value.
  EXPECT_GE(b->alarm[0], 120);
  EXPECT_LT(b->alarm[0], 240);
  EXPECT_EQ(b->depth, -7);
}

TEST(Gates, TheTopGateHoldsATwoCellPlatformTop) {
  BlockWorld t;
  pk::Instance* gate = t.world.create<stand_in>(160, 96);
  int id = make_gate_top(*gate);
  pk::Instance* top = t.world.find(id);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->is<solidtop>());
  EXPECT_FALSE(top->is<solid>()) << "solid from above only";
  // Edges are inclusive: 144 to 175 is 32 pixels, two 16 pixel cells, and the top lies one cell
  // above the gate's y, 96 - 16 = 80.
  EXPECT_EQ(top->bbox_left(), 144);
  EXPECT_EQ(top->bbox_right(), 175);
  EXPECT_EQ(top->bbox_top(), 80);
  // The platform sleeps when it is removed, so the removal has to reach inactive instances too.
  // Waking everything afterwards would bring a platform that was merely left asleep back into the
  // count.
  t.world.set_active(top, false);
  remove_gate_top(t.world, id);
  t.world.activate_all();
  EXPECT_EQ(t.count<solidtop>(), 0);
}

TEST(Gates, ARealTopGateMakesItsPlatformAndTakesItAlong) {
  BlockWorld t;
  // This gate makes its platform while it is created and keeps the id in mytop, so both can be
  // checked without a step.
  auto* gate = t.world.create<onewaygate_top>(160, 96);
  pk::Instance* top = t.world.find(gate->mytop);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->bbox_left(), 144);
  EXPECT_EQ(top->bbox_top(), 80);
  gate->destroy();
  EXPECT_EQ(t.count<solidtop>(), 0);
}

TEST(Hazards, HurtsolidHurtsUnlessRidingTheMount) {
  for (double brontu : {0.0, 1.0, 2.0}) {
    BlockWorld t;
    global.brontu = brontu;
    t.world.create<hurtsolid>(64, 64);
    test_player* p = t.make_player(64, 60);
    t.world.step();
    // Handler 0 is the hurt call that test_player records. One step of overlap must give exactly
    // one call for brontu 0 and 1, and none for 2.
    EXPECT_EQ(p->count(0), brontu == 2 ? 0 : 1) << brontu;
  }
}

TEST(Hazards, HurtsolidIsSolid) {
  BlockWorld t;
  EXPECT_TRUE(t.world.create<hurtsolid>(0, 0)->is<solid>());
}

TEST(Hazards, FillwaterCoversTheSceneAndAboveIt) {
  BlockWorld t;  // the scene is 2000 x 600
  // The position given here is overwritten on creation. The height is 600 / 16 + 6 = 43.5 cells,
  // or 696 pixels, which from y -96 ends at 599 inclusive.
  fillwater* w = t.world.create<fillwater>(500, 500);
  EXPECT_EQ(double(w->x), 0);
  EXPECT_EQ(double(w->y), -96);
  EXPECT_EQ(double(w->image_xscale), 2000.0 / 16);
  EXPECT_EQ(double(w->image_yscale), 600.0 / 16 + 6);
  EXPECT_EQ(w->bbox_bottom(), 599);
}

TEST(Spring, AShelterGuardBouncesAFallingHoldableButNotAHeldOne) {
  for (double held : {0.0, 1.0}) {
    SCOPED_TRACE(held);
    BlockWorld t;
    spring253* g = t.world.create<spring253>(64, 96);
    holdparent* h = t.world.create<holdparent>(64, 82);  // 2 rows into its top
    h->held = held;
    h->vspeed = 1;
    h->hspeed = 1;
    t.world.step();
    if (held == 0) {
      EXPECT_EQ(h->vspeed, -6);
      EXPECT_EQ(h->hspeed, 0);
      EXPECT_EQ(g->image_speed, 0.4);
    } else {
      EXPECT_EQ(h->vspeed, 1);
      EXPECT_EQ(g->image_speed, 0);
    }
  }
}

TEST(Spring, AChaserAtTheShelterHurtsThePlayerAnywhere) {
  BlockWorld t;
  t.world.create<spring253>(64, 96);
  // The player stands more than 1400 pixels from the guard, so no contact between the two can
  // explain the hurt call.
  test_player* p = t.make_player(1500, 96);
  global.nivel = 1;
  ASSERT_NE(t.world.create("rumbo_chase", 64, 96), nullptr);
  t.world.step();
  EXPECT_EQ(p->count(0), 1);
}

TEST(Spring, TheGuardRisesOutOfSolidGround) {
  BlockWorld t;
  spring253* g = t.world.create<spring253>(64, 96);
  solid* ground = t.world.create<solid>(64, 108);
  // The plain solid gets its mask before the first step, so the guard overlaps ground for the
  // whole run.
  ground->mask_index = t.world.assets.sprite("spr_block_mask");
  t.run(3);
  EXPECT_EQ(double(g->y), 93);
}

TEST(Spring, TheGuardSpringsBackAfterItsPress) {
  BlockWorld t;
  spring253* g = t.world.create<spring253>(64, 96);
  // Starts the press by hand instead of through a bounce, at one picture frame a step rather than
  // the 0.4 a bounce sets.
  g->image_speed = 1;
  t.run(3);  // three frames of the press
  EXPECT_TRUE(shows(*g, "spr_spring253_end"));
  EXPECT_EQ(g->alarm[1], 8);
  // Two more steps bring the resting picture back, too few for an alarm of 8 to have run out.
  t.run(2);
  EXPECT_TRUE(shows(*g, "spr_spring253"));
  EXPECT_EQ(g->image_speed, 0);
}

TEST(IceBlock, APressKeepsAFreshRestoreRecord) {
  BlockWorld t;
  block_ice* b = t.world.create<block_ice>(64, 96);
  // The point 70, 100 lies inside the block placed at 64, 96.
  t.input.raw_pointer(70, 100, 70, 100);
  t.input.raw_button(true);
  t.world.step();
  auto records = t.world.all<restart_edition>();
  // Must be an ASSERT, because the lines below index records[0].
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->x_pos, 64);
  EXPECT_EQ(records[0]->y_pos, 96);
  EXPECT_EQ(records[0]->id_obj, b->id);
  EXPECT_EQ(records[0]->obj, "obj_block_ice") << "the identifier level files store";
  EXPECT_EQ(b->obj_generador, records[0]->id);
  t.world.step();  // held, not pressed again
  EXPECT_EQ(t.world.all<restart_edition>().size(), 1u);
  // A step with the button up is needed in between; without it the next step would see the button
  // as still held, not as a new press.
  t.input.raw_button(false);
  t.world.step();
  t.input.raw_button(true);
  t.world.step();
  EXPECT_EQ(t.world.all<restart_edition>().size(), 2u) << "every press makes another";
}

TEST(Records, ReCreatePlacedKindsAndHandOverTheirRecord) {
  for (const char* id :
       {"obj_block", "ICE", "obj_block_rock", "obj_block_ice", "obj_spring", "obj_bumper"}) {
    SCOPED_TRACE(id);
    BlockWorld t;
    restart_edition* r = t.world.create<restart_edition>(0, 0);
    r->obj = id;
    r->x_pos = 32;
    r->y_pos = 48;
    r->wings_obj = 1;
    r->sprout_obj = -1;
    pk::Instance* i = r->create_now();
    ASSERT_NE(i, nullptr);
    // The cast is done at run time because create_now returns a plain Instance; a null result
    // means the kind cannot carry its record's id, wings and the like.
    auto* rs = dynamic_cast<restorable*>(i);
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->obj_generador, r->id);
    EXPECT_EQ(rs->wings, 1);
    EXPECT_EQ(double(i->x), 32);
    EXPECT_EQ(double(i->y), 48);
    // Only block kinds have a sprout, so the static_cast is valid only behind this check; the
    // spring and the bumper skip it.
    if (i->is<block>()) {
      EXPECT_EQ(static_cast<block*>(i)->sprout, -1);
    }
  }
}

TEST(IceBlock, APressElsewhereDoesNothing) {
  BlockWorld t;
  t.world.create<block_ice>(64, 96);
  t.input.raw_pointer(10, 10, 10, 10);
  t.input.raw_button(true);
  t.world.step();
  EXPECT_TRUE(t.world.all<restart_edition>().empty());
}

TEST(Spring, TheLevelManagerPutsBackARemovedShelter) {
  BlockWorld t;
  // The shelter is not placed by the test: the level manager makes it in its first step, and again
  // in the step after it is destroyed.
  t.world.create<levelmanager>(0, 0);
  t.world.step();
  std::vector<spring*> first = t.world.all<spring>();
  ASSERT_EQ(first.size(), 1u) << "every level scene has its shelter";
  first[0]->destroy();
  t.world.step();
  std::vector<spring*> again = t.world.all<spring>();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(double(again[0]->x), 9424);
  EXPECT_EQ(double(again[0]->y), 336);
}

TEST(Spring, TheShelterMarkerStaysPut) {
  // Re-creating a missing spring is the level manager's job, not the spring's.
  BlockWorld t;
  spring* s = t.world.create<spring>(9424, 336);
  t.run(5);
  EXPECT_EQ(double(s->x), 9424);
  EXPECT_EQ(double(s->y), 336);
  // This world has no level manager, so the spring must still be gone after the next step.
  s->destroy();
  t.run(1);
  EXPECT_EQ(t.count<spring>(), 0);
}

}  // namespace
}  // namespace pelko::test
