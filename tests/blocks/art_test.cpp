// The block art and sounds are well-formed and hold every name the kinds use.
#include <gtest/gtest.h>

#include "support.h"

namespace pelko::test {
namespace {

TEST(BlockArt, EveryPictureTheKindsShowExists) {
  const pk::Assets& art = shared_assets();
  // frames is a lower bound, so art may gain frames without touching this table, but must not fall
  // below it.
  struct Want {
    const char* name;
    int frames;  // at least
  };
  const Want wanted[] = {
      {"spr_blockparent", 1},  {"spr_block", 1},         {"spr_block_empty", 1},
      {"spr_block_marker", 1}, {"spr_ICE", 1},           {"spr_blockp2", 1},
      {"spr_block_rock", 1},   {"spr_block_ice", 1},     {"spr_block_mask", 1},
      {"spr_shard", 1},        {"spr_shard_empty", 1},   {"spr_shard_rock", 1},
      {"spr_shard_ice", 1},    {"spr_blockbumper", 1},   {"spr_spring", 1},
      {"spr_spring253", 2},    {"spr_spring253_end", 1}, {"spr_bumper", 3},
      {"spr_hurtsolid", 1},    {"spr_fillwater", 1},     {"spr_blockcoin", 2},
      {"spr_score_200", 2},    {"spr_score_400", 2},     {"spr_score_800", 2},
      {"spr_score_1000", 2},   {"spr_score_2000", 2},    {"spr_score_4000", 2},
      {"spr_score_8000", 2},   {"spr_score_1up", 2},
  };
  for (const Want& w : wanted) {
    const pk::Sprite* s = art.find_sprite(w.name);
    // Carries on after a missing sprite, so one run names all that are absent.
    if (!s) {
      ADD_FAILURE() << "no sprite " << w.name;
      continue;
    }
    EXPECT_GE(s->count(), w.frames) << w.name;
  }
  // Cells are whole 16 x 16 squares so that blocks line up on the grid.
  for (const char* cell : {"spr_block", "spr_ICE", "spr_block_rock", "spr_block_ice",
                           "spr_block_mask", "spr_blockp2"}) {
    // The assertion is fatal here because the box is read through the pointer right after it.
    const pk::Sprite* s = art.find_sprite(cell);
    ASSERT_NE(s, nullptr) << cell;
    EXPECT_EQ(s->box.left, 0) << cell;
    EXPECT_EQ(s->box.top, 0) << cell;
    // Box edges are inclusive, so 0 to 15 spans 16 pixels.
    EXPECT_EQ(s->box.right, 15) << cell;
    EXPECT_EQ(s->box.bottom, 15) << cell;
  }
}

TEST(BlockSounds, EverySoundTheKindsPlayExists) {
  // Called for its side effect: without it this test, run alone, would look in a sound table that
  // nothing had filled.
  shared_assets();  // loads the sounds too
  for (const char* s : {"snd_bump", "snd_break", "snd_coin", "snd_sprout", "snd_spring", "snd_1up"})
    EXPECT_NE(shared_sounds().find(s), nullptr) << s;
}

}  // namespace
}  // namespace pelko::test

namespace pelko::test {
namespace {

TEST(BlockKinds, EveryKindIsRegisteredAndCanBeMadeByName) {
  // Its constructor registers the extra kinds and loads the block art, and both must be done
  // before anything is created by name.
  BlockWorld t;
  for (const char* k : {"blockparent", "block", "ICE", "blockp2", "block_rock", "block_ice",
                        "shard", "blockbumper", "spring", "spring253", "bumper", "hurtsolid",
                        "fillwater", "blockcoin", "score", "powerupsprout"}) {
    pk::Instance* i = t.world.create(k, 64, 64);
    ASSERT_NE(i, nullptr) << k;
    // Compares the spelling exactly, so a kind such as ICE must keep its capitals.
    EXPECT_STREQ(i->kind_name(), k);
    // The sprout shows whatever picture its block hands it.
    if (std::string(k) != "powerupsprout") {
      EXPECT_NE(i->sprite_index.get(), nullptr) << k << " has a picture";
    }
  }
}

}  // namespace
}  // namespace pelko::test
