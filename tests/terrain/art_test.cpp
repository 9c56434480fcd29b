// The block art and sounds are well-formed and hold every name the kinds use.
#include <gtest/gtest.h>

#include "entities/blockcoin.h"
#include "entities/powerupsprout.h"
#include "entities/score.h"
#include "support.h"
#include "terrain/block.h"
#include "terrain/block_brick.h"
#include "terrain/block_rock.h"
#include "terrain/blockbumper.h"
#include "terrain/blockp2.h"
#include "terrain/bumper.h"
#include "terrain/hazards.h"
#include "terrain/shard.h"
#include "terrain/spring.h"

namespace pelko::test {
namespace {

// What each kind shows when made, and after a bump and a break, is loaded
// art with frames; cells are whole 16 x 16 squares so that blocks line up.
TEST(BlockArt, WhatTheKindsShowIsLoadedArt) {
  struct Case {
    const pk::KindDesc* kind;
    bool cell;  // a grid cell: its box is the whole 16 x 16 square
  } cases[] = {
      {&blockparent::desc(), true}, {&block::desc(), true},       {&ICE::desc(), true},
      {&blockp2::desc(), true},     {&block_rock::desc(), true},  {&block_ice::desc(), true},
      {&shard::desc(), false},      {&blockbumper::desc(), false}, {&spring::desc(), false},
      {&spring253::desc(), false},  {&bumper::desc(), false},     {&hurtsolid::desc(), false},
      {&fillwater::desc(), false},  {&blockcoin::desc(), false},  {&score::desc(), false},
  };
  auto real_art = [](const pk::Instance& i) {
    const pk::Sprite* s = i.sprite_index;
    ASSERT_NE(s, nullptr) << i.kind_name() << " shows nothing";
    EXPECT_NE(s->name, "missing") << i.kind_name();
    EXPECT_EQ(shared_assets().find_sprite(s->name), s) << s->name;
    EXPECT_GE(s->count(), 1) << s->name;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind->name);
    BlockWorld t;
    pk::Instance* i = t.world.create(*c.kind, 64, 64);
    ASSERT_NE(i, nullptr);
    real_art(*i);
    if (c.cell) {
      pk::Box b = i->box();
      EXPECT_EQ(b.r - b.l, 16);
      EXPECT_EQ(b.b - b.t, 16);
    }
  }
  // A bumped question block shows its spent picture; a broken brick its shards.
  BlockWorld t;
  auto* q = t.world.create<block>(64, 64);
  q->user(blockparent::u_bump);
  t.run(10);
  real_art(*q);
  auto* brick = t.world.create<ICE>(128, 64);
  brick->break_soon();
  t.run(2);
  ASSERT_GT(t.count<shard>(), 0);
  for (shard* s : t.world.all<shard>()) real_art(*s);
  // Every step of the score ladder and the extra life shows its picture.
  for (int n = score::points_200; n <= score::extra_life; ++n) {
    SCOPED_TRACE(n);
    auto* popup = t.world.create<score>(64, 200);
    popup->user(n);
    real_art(*popup);
  }
}

TEST(BlockSounds, EverySoundTheKindsPlayExists) {
  shared_assets();  // loads the sounds too
  for (const char* s : {"snd_bump", "snd_break", "snd_coin", "snd_sprout", "snd_spring", "snd_1up"})
    EXPECT_NE(shared_sounds().find(s), nullptr) << s;
}

}  // namespace
}  // namespace pelko::test

namespace pelko::test {
namespace {

TEST(BlockKinds, EveryKindIsRegisteredAndMadeAsItself) {
  BlockWorld t;
  for (const pk::KindDesc* k :
       {&blockparent::desc(), &block::desc(), &ICE::desc(), &blockp2::desc(), &block_rock::desc(),
        &block_ice::desc(), &shard::desc(), &blockbumper::desc(), &spring::desc(),
        &spring253::desc(), &bumper::desc(), &hurtsolid::desc(), &fillwater::desc(),
        &blockcoin::desc(), &score::desc(), &powerupsprout::desc()}) {
    EXPECT_EQ(pk::KindRegistry::get().by_name(k->name), k) << k->name << " is not registered";
    pk::Instance* i = t.world.create(*k, 64, 64);
    ASSERT_NE(i, nullptr) << k->name;
    EXPECT_EQ(&i->kind(), k);
  }
}

}  // namespace
}  // namespace pelko::test
