// The tile sheets are composed from five pieces: each quarter of a frame comes
// from the piece that matches the neighbours beside and across that quarter.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets.h"
#include "support/test_world.h"
#include "terrain/ground_sheets.h"

namespace pelko {
namespace {

constexpr uint32_t kPiece[6] = {0xFF000010, 0xFF000020, 0xFF000030,
                                0xFF000040, 0xFF000050, 0xFFFFFF00};

pk::Sprite pieces(int count, int size = 16) {
  pk::Sprite s;
  s.name = "test_pieces";
  s.w = s.h = size;
  for (int k = 0; k < count; ++k) {
    if (k == 5) {  // the decoration: one pixel in the middle
      pk::Image d(size, size, 0);
      d.at(8, 8) = kPiece[5];
      s.frames.push_back(d);
    } else {
      s.frames.emplace_back(size, size, kPiece[k]);
    }
  }
  s.build_masks();
  return s;
}

enum { Lone, Vert, Horiz, Inner, Fill };

TEST(TileSheet, QuartersComeFromTheMatchingPieces) {
  pk::Assets a;
  pk::Sprite p = pieces(6);
  compose_tile_sheet(a, "test_sheet", &p);
  const pk::Sprite* s = a.find_sprite("test_sheet");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->count(), kTileFrames);
  EXPECT_EQ(s->box.left, 0);
  EXPECT_EQ(s->box.right, 15);
  EXPECT_EQ(s->box.top, 0);
  EXPECT_EQ(s->box.bottom, 15);
  struct Case {
    int frame;
    int tl, tr, bl, br;
  } cases[] = {
      {44, Lone, Lone, Lone, Lone},   {47, Lone, Lone, Lone, Lone},
      {43, Fill, Fill, Fill, Fill},   {28, Inner, Inner, Inner, Inner},
      {45, Vert, Vert, Vert, Vert},   {46, Horiz, Horiz, Horiz, Horiz},
      {0, Vert, Vert, Lone, Lone},    {2, Lone, Lone, Vert, Vert},
      {1, Lone, Horiz, Lone, Horiz},  {3, Horiz, Lone, Horiz, Lone},
      {39, Inner, Fill, Fill, Fill},  {40, Fill, Fill, Inner, Fill},
      {41, Fill, Fill, Fill, Inner},  {42, Fill, Inner, Fill, Fill},
      {9, Lone, Horiz, Vert, Fill},   {5, Lone, Horiz, Vert, Inner},
      {21, Horiz, Horiz, Fill, Fill}, {15, Inner, Inner, Horiz, Horiz},
      {53, Fill, Vert, Fill, Vert},   {55, Fill, Vert, Horiz, Lone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    const pk::Image& f = s->frames[size_t(c.frame)];
    EXPECT_EQ(f.at(2, 2), kPiece[c.tl]);
    EXPECT_EQ(f.at(13, 2), kPiece[c.tr]);
    EXPECT_EQ(f.at(2, 13), kPiece[c.bl]);
    EXPECT_EQ(f.at(13, 13), kPiece[c.br]);
  }
  // The variant frames carry the decoration, except the sides of a two-wide
  // pillar, which repeat all the way down; the base frames never do.
  for (int f = 0; f < kTileFrames; ++f)
    EXPECT_EQ(s->frames[size_t(f)].at(8, 8) == kPiece[5], f >= 48 && f != 52 && f != 53) << f;
}

// An underground sheet draws the frames that digging and creation give (0 to
// 19) as one shaft: a closed top, an open body, a closed foot; the frames
// above keep their tile meaning.
TEST(TileSheet, UndergroundFramesDrawAShaft) {
  pk::Assets a;
  pk::Sprite p = pieces(6);
  compose_tile_sheet(a, "test_shaft", &p, true);
  const pk::Sprite* s = a.find_sprite("test_shaft");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->count(), kTileFrames);
  struct Case {
    int frame;
    int tl, tr, bl, br;
  } cases[] = {
      {0, Lone, Lone, Vert, Vert},  {1, Vert, Vert, Vert, Vert},     {2, Vert, Vert, Vert, Vert},
      {5, Vert, Vert, Vert, Vert},  {10, Vert, Vert, Vert, Vert},    {18, Vert, Vert, Vert, Vert},
      {19, Vert, Vert, Lone, Lone}, {20, Horiz, Horiz, Fill, Inner}, {43, Fill, Fill, Fill, Fill},
      {44, Lone, Lone, Lone, Lone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    const pk::Image& f = s->frames[size_t(c.frame)];
    EXPECT_EQ(f.at(2, 2), kPiece[c.tl]);
    EXPECT_EQ(f.at(13, 2), kPiece[c.tr]);
    EXPECT_EQ(f.at(2, 13), kPiece[c.bl]);
    EXPECT_EQ(f.at(13, 13), kPiece[c.br]);
  }
  // Every shaft cell joins the next one down: open below above an open top.
  for (int f = 0; f + 1 < kShaftCells; ++f) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(shaft_frame_neighbours(f) & kD);
    EXPECT_TRUE(shaft_frame_neighbours(f + 1) & kU);
  }
  // A few cells down the shaft show a stone; the top and the frames a cell
  // takes when it is made (0, 1, 2, 5) stay plain.
  int stones = 0;
  for (int f = 0; f < kShaftCells; ++f) stones += s->frames[size_t(f)].at(8, 8) == kPiece[5];
  EXPECT_GT(stones, 0);
  for (int f : {0, 1, 2, 5}) EXPECT_NE(s->frames[size_t(f)].at(8, 8), kPiece[5]) << f;
}

TEST(TileSheet, OddPiecesStillGiveAWholeCell) {
  for (int count : {0, 3}) {
    for (int size : {16, 12}) {
      if (count == 0 && size == 12) continue;
      SCOPED_TRACE(testing::Message() << count << " pieces of " << size);
      pk::Assets a;
      pk::Sprite p = pieces(count, size);
      testing::internal::CaptureStderr();
      compose_tile_sheet(a, "test_sheet", &p);
      std::string err = testing::internal::GetCapturedStderr();
      EXPECT_NE(err.find("test_pieces"), std::string::npos) << err;
      const pk::Sprite* s = a.find_sprite("test_sheet");
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->count(), kTileFrames);
      EXPECT_EQ(s->w, 16);
      EXPECT_EQ(s->box.right - s->box.left, 15);
      EXPECT_EQ(s->box.bottom - s->box.top, 15);
    }
  }
}

TEST(TileSheet, APieceOfTheWrongSizeInsideIsRefused) {
  pk::Assets a;
  pk::Sprite p = pieces(5);
  p.frames[2] = pk::Image(8, 8, kPiece[2]);
  testing::internal::CaptureStderr();
  compose_tile_sheet(a, "test_sheet", &p);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("test_pieces"), std::string::npos);
  const pk::Sprite* s = a.find_sprite("test_sheet");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count(), kTileFrames);
  EXPECT_NE(s->frames[46].at(2, 2), kPiece[2]);
}

TEST(TileSheet, EverySheetIsBuilt) {
  pk::Assets a;
  testing::internal::CaptureStderr();
  build_ground_sheets(a);
  testing::internal::GetCapturedStderr();
  for (std::string name : {"spr_ground", "spr_ground_stage2", "spr_ground_stage3",
                           "spr_ground_stage4", "spr_ground2"}) {
    const pk::Sprite* s = a.find_sprite(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->count(), kTileFrames) << name;
  }
  for (const char* bg :
       {"bg_ground", "bg_underground", "bg_castle", "bg_underwater", "bg_ghost_house", "bg_airship",
        "bg_forest", "bg_sky", "bg_desert", "bg_snow"}) {
    const pk::Sprite* s = a.find_sprite(ground2_theme_sheet(bg));
    ASSERT_NE(s, nullptr) << bg;
    EXPECT_EQ(s->count(), kTileFrames) << bg;
    // The body of a shaft is the same picture all the way down.
    for (int f = 2; f < kShaftCells - 1; ++f)
      if (!shaft_frame_decorated(f)) {
        EXPECT_EQ(s->frames[size_t(f)].px, s->frames[1].px) << bg << " frame " << f;
      }
  }
}

}  // namespace
}  // namespace pelko
