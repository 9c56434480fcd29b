// Breaking: the four shards, their flight in and out of water, the brick's
// spin-stomp, the resource block's six hits and wear by the chasers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/mathx.h"
#include "support.h"
#include "terrain/block.h"
#include "terrain/block_brick.h"
#include "terrain/block_rock.h"
#include "terrain/blockp2.h"
#include "game/families.h"
#include "terrain/shard.h"

namespace pelko::test {
namespace {

// Breaks or wears out blocks of several kinds and checks what they leave behind. A break is set
// off through alarm 2, by a direct call, by a stomp or by hits, and the shards are then compared
// with tables of offsets and angles. Shards are paired with table rows by their position in the
// list, so the order in which they are thrown is part of what is tested. Launch speeds are read
// before any step has moved the shards; where a step is needed to set off the break, their start
// positions are read instead.
std::vector<shard*> shards(BlockWorld& t) { return t.world.all<shard>(); }

// One shard's launch: its offset from the block's position, its angle in degrees with 0 to the
// right and 90 up, and the dir value it must carry.
struct Piece {
  double ox, oy, angle, dir;
};

void expect_pieces(const std::vector<shard*>& got, double cx, double cy, const Piece (&want)[4],
                   const char* sprite) {
  ASSERT_EQ(got.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const shard* s = got[size_t(k)];
    SCOPED_TRACE(k);
    EXPECT_DOUBLE_EQ(s->x, cx + want[k].ox);
    EXPECT_DOUBLE_EQ(s->y, cy + want[k].oy);
    // The launch speed is 6, split by angle: 60 degrees gives hspeed 3 and vspeed about -5.2. The
    // sine is negated because y grows downwards. Flight replaces these speeds, so this only holds
    // before the shards have stepped.
    EXPECT_NEAR(s->hspeed, 6 * pk::dcos(want[k].angle), 1e-9);
    EXPECT_NEAR(s->vspeed, -6 * pk::dsin(want[k].angle), 1e-9);
    EXPECT_EQ(s->dir, want[k].dir);
    EXPECT_TRUE(shows(*s, sprite));
  }
}

// The offsets 4 and 12 are the middles of the 8 px quarters, in the order upper left, lower left,
// lower right, upper right. The left pieces are thrown to the right and the right ones to the
// left, so they cross.
constexpr Piece kQuarters[4] = {{4, 4, 45, 1}, {4, 12, 60, 1}, {12, 12, 120, 0}, {12, 4, 135, 0}};

TEST(Break, FamilyBreakThrowsFourShardsFromTheQuarters) {
  BlockWorld t;
  blockparent* b = t.world.create<blockparent>(64, 96);
  // Runs out in the very next step, which carries out the break.
  b->alarm[2] = 1;
  t.world.step();
  EXPECT_EQ(t.count<blockparent>(), 0);
  EXPECT_EQ(t.count<solid>(), 0) << "its companion goes with it";
  // The shards have flown one frame by now; read their launch from the start.
  auto got = shards(t);
  ASSERT_EQ(got.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(got[size_t(k)]->xstart, 64 + kQuarters[k].ox);
    EXPECT_DOUBLE_EQ(got[size_t(k)]->ystart, 96 + kQuarters[k].oy);
    EXPECT_EQ(got[size_t(k)]->dir, kQuarters[k].dir);
  }
}

TEST(Break, LaunchAnglesAndSprites) {
  struct Case {
    const char* kind;
    const char* shows;  // picture of the block before it breaks ("" = its own)
    const char* pieces;
  };
  const Case cases[] = {
      {"blockparent", "", "spr_shard"},
      {"blockparent", "spr_block_empty", "spr_shard_empty"},
      {"ICE", "", "spr_shard"},
      {"blockp2", "", "spr_shard"},
      {"block_rock", "", "spr_shard_rock"},
      {"block_ice", "", "spr_shard_ice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.shows);
    BlockWorld t;
    pk::Instance* b = t.world.create(c.kind, 32, 80);
    ASSERT_NE(b, nullptr);
    // Swapped before the break, because the shards' picture has to follow what the block shows at
    // that moment.
    if (*c.shows) b->set_sprite(c.shows);
    // Both ways call the break directly instead of stepping the world, so the shards are still at
    // their launch values when compared.
    if (b->is<blockparent>())
      static_cast<blockparent*>(b)->break_apart();
    else
      b->on_timer(0);
    expect_pieces(shards(t), 32, 80, kQuarters, c.pieces);
  }
}

TEST(Break, APlacedQuestionBlockBreaksIntoPiecesAStationCellJustGoes) {
  struct Case {
    bool station, spent;
    int pieces;
    const char* sprite;
  };
  const Case cases[] = {
      {false, false, 4, "spr_shard"},
      {false, true, 4, "spr_shard_empty"},
      {true, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.station ? "station" : "placed") + (c.spent ? " spent" : ""));
    BlockWorld t;
    block* b = c.station ? block::create_one_frame(t.world, 48, 96) : t.world.create<block>(48, 96);
    ASSERT_NE(b, nullptr);
    // Being spent is told by the picture alone here; no other field is set.
    if (c.spent) b->set_sprite("spr_block_empty");
    b->alarm[2] = 1;
    t.world.step();
    EXPECT_EQ(t.count<block>(), 0);
    EXPECT_EQ(t.count<solid>(), 0) << "its companion goes with it";
    auto got = shards(t);
    ASSERT_EQ(int(got.size()), c.pieces);
    // The empty sprite name goes with zero pieces, so this loop never compares against it.
    for (shard* s : got) EXPECT_TRUE(shows(*s, c.sprite));
  }
}

TEST(Break, ShardFlightOnLandAndUnderWater) {
  struct Case {
    const char* theme;
    double turn, gravity, drift;
  };
  // turn is degrees per frame, so after three frames a shard stands at 30 degrees on land and 15
  // under water. By then its sideways speed is the fixed drift, no longer the launch speed.
  for (const Case& c : {Case{"bg_ground", 10, 0.2, 1}, Case{"bg_underwater", 5, 0.1, 0.5}}) {
    SCOPED_TRACE(c.theme);
    BlockWorld t;
    t.world.backgrounds[0].picture = c.theme;
    shards_from_quarters(t.world, 100, 100, "spr_shard");
    t.run(3);
    auto got = shards(t);
    ASSERT_EQ(got.size(), 4u);
    for (shard* s : got) {
      EXPECT_EQ(s->gravity, c.gravity);
      EXPECT_EQ(std::fabs(s->hspeed), c.drift);
      // Pieces with dir 0 turn towards positive angles, those with dir 1 the other way.
      double sign = s->dir == 0 ? 1 : -1;
      EXPECT_NEAR(s->image_angle, sign * 3 * c.turn, 1e-9);
      EXPECT_EQ(s->image_speed, 0) << "shards do not animate";
    }
    // The left pieces fly right, the right ones left.
    EXPECT_GT(got[0]->hspeed, 0);
    EXPECT_LT(got[3]->hspeed, 0);
  }
}

TEST(Break, ShardsLeavingTheViewAreRemoved) {
  BlockWorld t;
  shards_from_quarters(t.world, 100, 100, "spr_shard");
  t.run(200);
  EXPECT_EQ(t.count<shard>(), 0);
}

// One row of conditions for the stomp. The first row meets them all and each later one changes a
// single value, so a wrong result points at the condition that failed.
struct Stomp {
  double powerup, brontu, stompstyle, vspeed, ready;
  bool breaks;
};

TEST(Break, SpinStompOnABrick) {
  const Stomp cases[] = {
      {1, 0, 1, 2, 0, true},   {0, 0, 1, 2, 0, false},  // small: the brick only carries him
      {1, 1, 1, 2, 0, false},                           // riding the mount
      {1, 0, 0, 2, 0, false},                           // an ordinary jump
      {1, 0, 1, -1, 0, false},                          // rising
      {1, 0, 1, 2, 1, false},                           // the brick is bumping
  };
  for (const Stomp& c : cases) {
    SCOPED_TRACE(c.breaks);
    BlockWorld t;
    global.powerup = c.powerup;
    global.brontu = c.brontu;
    ICE* brick = t.world.create<ICE>(64, 96);
    brick->ready = c.ready;
    test_player* p = t.make_player(64, 78);  // 2 px above the brick
    p->stompstyle = c.stompstyle;
    p->vspeed = c.vspeed;
    // Called by hand so that nothing else moves: the player keeps his 2 px gap and the shards stay
    // at their launch values.
    brick->on_step();
    EXPECT_EQ(t.count<ICE>() == 0, c.breaks);
    EXPECT_EQ(p->count(1), c.breaks ? 1 : 0) << "the stomp bounce";
    if (c.breaks) {
      // Unlike an ordinary break, all four pieces start from the block's middle and carry dir 0;
      // only the angles are the same.
      constexpr Piece centre[4] = {{8, 8, 45, 0}, {8, 8, 60, 0}, {8, 8, 120, 0}, {8, 8, 135, 0}};
      expect_pieces(shards(t), 64, 96, centre, "spr_shard");
    }
  }
}

TEST(Break, ResourceBlockYieldsSixTimesAndBreaksOnTheSixth) {
  BlockWorld t;
  blockp2* b = t.world.create<blockp2>(64, 64);
  test_player* p = t.make_player(64, 81);
  for (int hit = 1; hit <= 6; ++hit) {
    SCOPED_TRACE(hit);
    // The hit pushes him down, so each round puts him back 1 px below the block, whose bottom is
    // at 80; rising by 2 brings him to 79.
    p->y = 81;
    p->vspeed = -2;  // rises into the block's bottom row this frame
    t.world.step();
    EXPECT_EQ(p->vspeed, 2) << "pushed back down";
    EXPECT_EQ(t.count<smile>(), hit) << "a smile every hit";
    // b is not read on the sixth round, as the block may be gone by then. Before that vida falls
    // from 4 after the first hit to 0 after the fifth.
    if (hit < 6) {
      EXPECT_EQ(b->vida, 5 - hit);
      EXPECT_EQ(t.count<blockp2>(), 1);
    }
  }
  // One more step gives the break started by the sixth hit time to finish.
  t.world.step();
  EXPECT_EQ(t.count<blockp2>(), 0);
  EXPECT_EQ(t.count<shard>(), 4);
  EXPECT_EQ(t.count<solid>(), 0);
}

TEST(Break, ResourceBlockMaterialsFollowTheirChances) {
  BlockWorld t;
  // A fixed seed makes the counts below the same on every run.
  t.world.rng.reseed(7);
  int stones = 0, irons = 0;
  const int hits = 2000;
  for (int i = 0; i < hits; ++i) {
    blockp2* b = t.world.create<blockp2>(64, 64);
    test_player* p = t.make_player(64, 60);
    p->vspeed = -1;
    b->hit_by_player(*p);
    stones += t.count<piedra>();
    irons += t.count<hierro>();
    // Everything a hit may drop is cleared before the next round; a stone left lying would be
    // counted again.
    for (const pk::KindDesc* k : {&smile::desc(), &piedra::desc(), &hierro::desc(), &acero::desc(),
                                  &oro::desc(), &diama::desc(), &rubi::desc(), &fuego_rojo::desc(),
                                  &fuego_azul::desc(), &fuego_verde::desc()})
      for (pk::Instance* i : t.world.all(*k)) i->destroy();
    b->destroy();
    p->destroy();
    t.world.step();
  }
  EXPECT_NEAR(stones / double(hits), 0.5, 0.05);
  EXPECT_NEAR(irons / double(hits), 0.2, 0.04);
}

struct Wear {
  const char* kind;
  bool boss;
  int frames_to_go;  // -1: never
};

TEST(Break, ChasersWearBlocksDown) {
  const Wear cases[] = {
      {"ICE", false, 20},     {"block_rock", false, 30}, {"block_ice", false, 10},
      {"block_ice", true, 4}, {"block", false, -1},
  };
  for (const Wear& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.boss ? " boss" : ""));
    BlockWorld t;
    global.nivel = 1;  // a fresh store's stage: the chaser has health to lose
    pk::Instance* b = t.world.create(c.kind, 64, 64);
    ASSERT_NE(b, nullptr);
    // Kept because the block's pointer must not be used once the block is gone; the id can still
    // be asked about.
    int id = b->id;
    // The chasers of the game when they are built, the stand-ins before.
    pk::Instance* e = t.world.create(c.boss ? "rumbo_chase_boss" : "rumbo_chase", 64, 64);
    ASSERT_NE(e, nullptr);
    int gone_at = -1;
    // 40 frames outlast the slowest wear in the table, 30, so gone_at staying -1 means the block
    // held throughout.
    for (int f = 1; f <= 40 && gone_at < 0; ++f) {
      // The chaser is thrown upwards each frame, so it is put back on the block every time to keep
      // the wear going.
      e->x = 64;
      e->y = 64;
      e->vspeed = 0;
      t.world.step();
      EXPECT_NEAR(e->vspeed, -4 + e->gravity, 1e-9) << "thrown up (then this frame's gravity)";
      if (!t.world.exists(id)) gone_at = f;
    }
    EXPECT_EQ(gone_at, c.frames_to_go);
    EXPECT_EQ(t.count<shard>(), 0) << "worn out, not broken";
  }
}

}  // namespace
}  // namespace pelko::test
