/*
 * Feeds small pieces of art text to the readers and compares sizes, pixels, masks and boxes with
 * values worked out by hand. Palettes are read first and then passed to the sprite reader, because
 * a sprite's use line looks its palette up by name. A broken block does not fail the whole read:
 * it is reported on stderr, counted as a warning and left out of the result. The warning count
 * keeps running from read to read, so the tests compare it before and after instead of expecting a
 * total.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/asset_sprites.h"
#include "engine/asset_text.h"
#include "engine/assets.h"

namespace {

// spr_a mixes a shared palette with a letter of its own, r, whose eight digits carry an alpha.
// spr_b has one opaque pixel at (1,1) but states a larger box, so a box worked out from its pixels
// would show up as a wrong result.
const char* kGood = R"(# two sprites and a palette
palette pal
k 1b1b2f
w ffffff
end
sprite spr_a 3 2 origin 1 1
use pal
r ff000080
frame
k.w
.r.
frame
...
..k
end
sprite spr_b 2 2 precise box 0 0 1 1
use pal
frame
..
.k
end
)";

// Runs the palette pass alone. Callers then give the same text to read_sprites together with the
// result.
pk::Palettes palettes_of(const std::string& text) {
  pk::Palettes p;
  pk::read_palettes(text, "t.txt", p);
  return p;
}

TEST(SpriteParser, ReadsPalettesFramesOriginAndColours) {
  auto pals = palettes_of(kGood);
  // Taken after the palette pass, so the comparison covers read_sprites alone.
  int before = pk::asset_text::warnings();
  auto sprites = pk::read_sprites(kGood, "t.txt", pals);
  EXPECT_EQ(pk::asset_text::warnings(), before);
  ASSERT_EQ(sprites.size(), 2u);
  const pk::Sprite& a = sprites[0];
  EXPECT_EQ(a.name, "spr_a");
  EXPECT_EQ(a.w, 3);
  EXPECT_EQ(a.h, 2);
  EXPECT_EQ(a.xorig, 1);
  EXPECT_EQ(a.yorig, 1);
  ASSERT_EQ(a.count(), 2);
  // Pixels are held as AARRGGBB. The six digits 1b1b2f gain an opaque FF in front, while the last
  // two digits of ff000080 move to the front and give 80FF0000.
  EXPECT_EQ(a.frames[0].at(0, 0), 0xFF1B1B2Fu);
  EXPECT_EQ(a.frames[0].at(1, 0), 0u);           // '.' is transparent
  EXPECT_EQ(a.frames[0].at(1, 1), 0x80FF0000u);  // RRGGBBAA
  EXPECT_FALSE(a.precise);
  EXPECT_TRUE(sprites[1].precise);
}

TEST(SpriteParser, MaskAndBoxComeFromOpaquePixelsOfEveryFrame) {
  auto pals = palettes_of(kGood);
  auto sprites = pk::read_sprites(kGood, "t.txt", pals);
  ASSERT_EQ(sprites.size(), 2u);
  const pk::Sprite& a = sprites[0];
  // Frame 0 covers (0,0)-(2,1) partly, frame 1 adds (2,1): the union.
  EXPECT_EQ(a.box.left, 0);
  // Frame 0 is opaque at (0,0), (2,0) and (1,1), frame 1 at (2,1) alone, so a box from the last
  // frame would start at (2,1). The edges are inclusive: right is 2 in a sprite 3 wide.
  EXPECT_EQ(a.box.top, 0);
  EXPECT_EQ(a.box.right, 2);
  EXPECT_EQ(a.box.bottom, 1);
  EXPECT_TRUE(a.mask_at(0, 0, 0));
  EXPECT_FALSE(a.mask_at(0, 1, 0));
  EXPECT_TRUE(a.mask_at(1, 2, 1));
  // The arguments are frame, x and y. (0,0) is opaque in frame 0 but clear in frame 1, so masks
  // stay separate per frame while the box is shared.
  EXPECT_FALSE(a.mask_at(1, 0, 0));
  // A given box wins over the pixels (which alone would give 1,1,1,1).
  const pk::Sprite& b = sprites[1];
  EXPECT_EQ(b.box.left, 0);
  EXPECT_EQ(b.box.top, 0);
  EXPECT_EQ(b.box.right, 1);
  EXPECT_EQ(b.box.bottom, 1);
  EXPECT_TRUE(b.mask_at(0, 1, 1));
  // A given box does not fill in the mask: (0,0) lies inside the box and is still clear.
  EXPECT_FALSE(b.mask_at(0, 0, 0));
}

struct BadCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold nothing
  // but letters, digits and underscores.
  const char* what;
  // Must end in a newline, because the line that opens spr_after is joined straight onto it.
  const char* block;  // a broken sprite named spr_bad
};

class MalformedSprite : public ::testing::TestWithParam<BadCase> {};

// Each broken block sits between two good ones: it alone is skipped, with one
// warning, and the sprites around it load.
TEST_P(MalformedSprite, IsSkippedWithOneWarningAndTheRestLoads) {
  // The palette defines k alone, which is what makes z an unknown letter. The like_ cases lean on
  // spr_before, so its name, its 1 by 1 size and its single letter k matter to them.
  std::string text = std::string("palette pal\nk 000000\nend\n") +
                     "sprite spr_before 1 1\nuse pal\nframe\nk\nend\n" + GetParam().block +
                     "sprite spr_after 1 1\nuse pal\nframe\nk\nend\n";
  auto pals = palettes_of(text);
  int before = pk::asset_text::warnings();
  testing::internal::CaptureStderr();
  auto sprites = pk::read_sprites(text, "bad.txt", pals);
  // Ends the capture before the checks run, so that err can be shown with each failure. gtest
  // allows one stderr capture at a time.
  std::string err = testing::internal::GetCapturedStderr();
  // The lines left over in a skipped block, such as its rows and its end, must not add warnings of
  // their own.
  EXPECT_EQ(pk::asset_text::warnings() - before, 1) << err;
  EXPECT_NE(err.find("bad.txt:"), std::string::npos) << err;
  std::vector<std::string> names;
  for (auto& s : sprites) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"spr_before", "spr_after"})) << err;
}

// missing_end runs straight into the spr_after line, which must close the broken block and still
// load. bad_colour has five digits, where six or eight are used elsewhere. bad_box has its left
// edge, 3, beyond its right edge, 1. like_colour_missing borrows a row made of k but defines q
// alone, so k has no colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSprite,
    ::testing::Values(
        BadCase{"short_row", "sprite spr_bad 2 2\nuse pal\nframe\nkk\nk\nend\n"},
        BadCase{"long_row", "sprite spr_bad 2 2\nuse pal\nframe\nkk\nkkk\nend\n"},
        BadCase{"too_few_rows", "sprite spr_bad 2 2\nuse pal\nframe\nkk\nend\n"},
        BadCase{"too_many_rows", "sprite spr_bad 2 1\nuse pal\nframe\nkk\nkk\nend\n"},
        BadCase{"unknown_char", "sprite spr_bad 2 1\nuse pal\nframe\nkz\nend\n"},
        BadCase{"bad_number", "sprite spr_bad 2x 1\nuse pal\nframe\nkk\nend\n"},
        BadCase{"unknown_keyword", "sprite spr_bad 1 1\nuse pal\nsparkle 3\nframe\nk\nend\n"},
        BadCase{"unknown_option", "sprite spr_bad 1 1 shiny\nuse pal\nframe\nk\nend\n"},
        BadCase{"unknown_palette", "sprite spr_bad 1 1\nuse nowhere\nframe\nk\nend\n"},
        BadCase{"bad_colour", "sprite spr_bad 1 1\nq 12345\nframe\nq\nend\n"},
        BadCase{"missing_end", "sprite spr_bad 1 1\nuse pal\nframe\nk\n"},
        BadCase{"no_frames", "sprite spr_bad 1 1\nuse pal\nend\n"},
        BadCase{"huge_size", "sprite spr_bad 5000 5000\nuse pal\nframe\nk\nend\n"},
        BadCase{"zero_size", "sprite spr_bad 0 4\nuse pal\nframe\nend\n"},
        BadCase{"bad_box", "sprite spr_bad 1 1 box 3 0 1 1\nuse pal\nframe\nk\nend\n"},
        BadCase{"short_origin", "sprite spr_bad 1 1 origin 4\nuse pal\nframe\nk\nend\n"},
        BadCase{"stray_line", "bogus line here\n"},
        BadCase{"like_unknown", "sprite spr_bad 1 1 like spr_none\nuse pal\nend\n"},
        BadCase{"like_with_frames", "sprite spr_bad 1 1 like spr_before\nuse pal\nframe\nk\nend\n"},
        BadCase{"like_other_size", "sprite spr_bad 2 1 like spr_before\nuse pal\nend\n"},
        BadCase{"like_colour_missing", "sprite spr_bad 1 1 like spr_before\nq 123456\nend\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SpriteParser, RejectsMoreThanTheFrameLimit) {
  std::string text = "palette pal\nk 000000\nend\nsprite spr_many 1 1\nuse pal\n";
  // One frame over the limit, the smallest count that must be refused.
  for (int i = 0; i < pk::kMaxSpriteFrames + 1; ++i) text += "frame\nk\n";
  text += "end\n";
  auto pals = palettes_of(text);
  testing::internal::CaptureStderr();
  auto sprites = pk::read_sprites(text, "many.txt", pals);
  std::string err = testing::internal::GetCapturedStderr();
  // The sprite is dropped whole, not cut down to the frames that fit.
  EXPECT_TRUE(sprites.empty());
  EXPECT_NE(err.find("512"), std::string::npos) << err;
}

TEST(SpriteParser, LikeTakesTheFramesOfAnEarlierSpriteInItsOwnColours) {
  // A night picture is its day picture with other colours for the same letters.
  const char* text =
      "sprite day 2 1 origin 1 0\na 0000ff\nb ffffff\nframe\nab\nframe\nba\nend\n"
      "sprite night 2 1 like day\na 000020\nb ffff00\nend\n"
      "sprite dusk 2 1 like night\na 400040\nb 808080\nend\n";
  // Stays empty: each of the three sprites lists its own letters, so no use line is needed.
  pk::Palettes pals;
  int before = pk::asset_text::warnings();
  auto sprites = pk::read_sprites(text, "l.txt", pals);
  EXPECT_EQ(pk::asset_text::warnings(), before);
  ASSERT_EQ(sprites.size(), 3u);
  const pk::Sprite& n = sprites[1];
  EXPECT_EQ(n.name, "night");
  ASSERT_EQ(n.count(), 2);
  EXPECT_EQ(n.frames[0].at(0, 0), 0xFF000020u);
  EXPECT_EQ(n.frames[0].at(1, 0), 0xFFFFFF00u);
  // Frame 1 is the row "ba", so x 0 is b, which night sets to ffff00.
  EXPECT_EQ(n.frames[1].at(0, 0), 0xFFFFFF00u);
  EXPECT_EQ(sprites[0].frames[0].at(0, 0), 0xFF0000FFu);  // the day picture keeps its own
  ASSERT_EQ(sprites[2].count(), 2);
  // dusk borrows from night, which has no rows of its own either, so the letters must come through
  // from day. In "ba", x 1 is a, and dusk makes that 400040.
  EXPECT_EQ(sprites[2].frames[1].at(1, 0), 0xFF400040u);
}

TEST(SpriteParser, PaletteFromAnotherFileIsUsable) {
  // Palettes of every file load before any sprite, so order does not matter.
  pk::Palettes pals;
  // The palette is in z.txt and its user in a.txt, so reading whole files in name order would meet
  // the sprite before its palette.
  pk::read_palettes("palette later\nx 00ff00\nend\n", "z.txt", pals);
  auto sprites = pk::read_sprites("sprite spr_x 1 1\nuse later\nframe\nx\nend\n", "a.txt", pals);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].frames[0].at(0, 0), 0xFF00FF00u);
}

// Rows are found again in the text when the pictures are made: line ends and
// the blanks around a row must not shift them.
TEST(SpriteParser, LineEndsAndBlanksAroundRowsGiveTheSamePictures) {
  auto text = [](const char* nl, const char* pre, const char* post) {
    std::string t;
    for (const char* l : {"sprite spr_a 3 2 origin 1 0", "k 102030", "w ffffffc0", "frame", "k.w", "wwk",
                          "frame", "...", "k.k", "end", "sprite spr_b 3 2 like spr_a", "k 000000",
                          "w 00ff00", "end"}) {
      // Rows are told apart by length: both sprites are 3 wide, and "end" is the one other line
      // with three characters. Keyword lines get no extra blanks.
      bool row = std::string(l).size() == 3 && std::string(l) != "end";
      t += std::string(row ? pre : "") + l + (row ? post : "") + nl;
    }
    return t;
  };
  pk::Palettes none;
  auto plain = pk::read_sprites(text("\n", "", ""), "p.txt", none);
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(plain[1].count(), 2);
  // Pins the plain reading itself, since the loop below does no more than compare with it. Row 1
  // is "wwk", so x 2 is k, which spr_b turns from 102030 into opaque black.
  EXPECT_EQ(plain[1].frames[0].at(2, 1), 0xFF000000u);
  EXPECT_EQ(plain[0].frames[0].at(0, 1), 0xC0FFFFFFu);
  struct Case {
    const char *name, *nl, *pre, *post;
  } cases[] = {{"crlf", "\r\n", "", ""},
               {"indented", "\n", "  \t", ""},
               {"trailing blanks", "\n", "", " \t "},
               {"all of them", "\r\n", "\t", "  "}};
  for (const Case& c : cases) {
    int before = pk::asset_text::warnings();
    auto got = pk::read_sprites(text(c.nl, c.pre, c.post), "c.txt", none);
    EXPECT_EQ(pk::asset_text::warnings(), before) << c.name;
    ASSERT_EQ(got.size(), plain.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].count(), plain[i].count()) << c.name;
      // spr_b has no rows of its own, so comparing it as well checks that borrowed rows are found
      // at the right place.
      for (int f = 0; f < got[i].count(); ++f)
        EXPECT_EQ(got[i].frames[size_t(f)].px, plain[i].frames[size_t(f)].px) << c.name << " " << i << "/" << f;
      EXPECT_EQ(got[i].masks, plain[i].masks) << c.name;
    }
  }
}

// Art is checked when it is read (faults are reported then, and a broken
// sprite is left out), but made into pictures only when first looked up.
TEST(SpriteParser, PicturesAreMadeAtTheFirstLookUpAndFaultsAreToldAtLoad) {
  const char* art =
      "palette pal\nk 000000\nend\n"
      "sprite spr_late 2 1 box 0 0 5 5\nuse pal\nframe\nk.\nframe\n.k\nend\n"
      "sprite spr_broken 2 1\nuse pal\nframe\nkz\nend\n";
  // Shared ownership lets the sprites hold on to the text until their pictures are made.
  auto text = std::make_shared<const std::string>(art);
  pk::Palettes pals;
  pk::read_palettes(*text, "t.txt", pals);
  int before = pk::asset_text::warnings();
  testing::internal::CaptureStderr();
  auto later = pk::read_sprites_later(text, "t.txt", pals);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(pk::asset_text::warnings() - before, 1) << err;
  ASSERT_EQ(later.size(), 1u);
  pk::Sprite& s = later[0];
  EXPECT_EQ(s.w, 2);
  // The size is known from the sprite line, but no pixels exist yet; rows is set until
  // make_pictures has used it.
  EXPECT_TRUE(s.frames.empty());
  ASSERT_TRUE(s.rows);
  pk::make_pictures(s);
  EXPECT_FALSE(s.rows);
  ASSERT_EQ(s.count(), 2);
  EXPECT_EQ(s.frames[1].at(1, 0), 0xFF000000u);
  EXPECT_TRUE(s.mask_at(1, 1, 0));
  // 5 lies outside a sprite 2 wide, so the given box is neither clipped nor replaced when the
  // pixels arrive.
  EXPECT_EQ(s.box.right, 5);  // the given box
  pk::make_pictures(s);       // a second time changes nothing
  EXPECT_EQ(s.count(), 2);

  // Through a folder of art, as the game loads it.
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("pelko_lazy_" + std::to_string(::getpid()));
  fs::create_directories(dir / "sprites");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before load_dir reads it.
  std::ofstream(dir / "sprites" / "a.txt") << art;
  pk::Assets assets;
  before = pk::asset_text::warnings();
  testing::internal::CaptureStderr();
  assets.load_dir(dir.string(), nullptr);
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(pk::asset_text::warnings() - before, 1) << err;
  fs::remove_all(dir);  // the text is kept by the sprites, not read again
  EXPECT_EQ(assets.find_sprite("spr_broken"), nullptr);
  const pk::Sprite* got = assets.find_sprite("spr_late");
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->count(), 2);
  EXPECT_EQ(got->frames[0].at(0, 0), 0xFF000000u);
  EXPECT_EQ(got->frames[0].at(1, 0), 0u);
  // Both look-ups must give the same object, not a second copy with its own pictures.
  EXPECT_EQ(assets.sprite("spr_late"), got);
}

TEST(FontParser, ReadsCharsLiterallyAndOptions) {
  auto fonts = pk::read_fonts(
      "font f\nglyphs spr_f\nchars !\"#$ab\nwidth fixed\nspacing 2\nspace 5\nend\n", "f.txt");
  ASSERT_EQ(fonts.size(), 1u);
  // In sprite text a line starting with # is a comment; here the # and the quote are characters of
  // the font and must survive.
  EXPECT_EQ(fonts[0].chars, "!\"#$ab");
  EXPECT_FALSE(fonts[0].proportional);
  EXPECT_EQ(fonts[0].spacing, 2);
  EXPECT_EQ(fonts[0].space, 5);
}

}  // namespace
