#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset_text.h"
#include "engine/assets.h"
#include "engine/audio.h"

namespace {

namespace fs = std::filesystem;

struct Loaded {
  pk::Assets assets;
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  std::string err;
  int warnings = 0;
  int files = 0;
  explicit Loaded(const std::string& dir) {
    int before = pk::asset_text::warnings();
    testing::internal::CaptureStderr();
    files = assets.load_dir(dir, &mixer);
    err = testing::internal::GetCapturedStderr();
    warnings = pk::asset_text::warnings() - before;
  }
};

Loaded& shipped() {
  static Loaded* l = new Loaded(PELKO_SOURCE_ASSETS_DIR);
  return *l;
}

TEST(ShippedAssets, LoadWithoutAWarning) {
  Loaded& l = shipped();
  EXPECT_EQ(l.warnings, 0) << l.err;
  EXPECT_EQ(l.err, "");
  EXPECT_GT(l.files, 0);
}

TEST(ShippedAssets, FontsHaveOneGlyphPerCharacter) {
  std::string printable;
  for (char c = '!'; c <= '~'; ++c) printable += c;
  struct Case {
    const char* name;
    std::string chars;
  } cases[] = {{"font", printable},
               {"wdigits", "0123456789"},
               {"time_digits_white", "0123456789"},
               {"numbers_start", "1234567890/"}};
  for (const Case& c : cases) {
    const pk::Font* f = shipped().assets.font(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    ASSERT_NE(f->glyphs, nullptr) << c.name;
    EXPECT_EQ(f->chars, c.chars) << c.name;
    EXPECT_EQ(f->glyphs->count(), int(c.chars.size())) << c.name;
    for (int i = 0; i < f->glyphs->count(); ++i)
      EXPECT_FALSE(f->glyphs->masks[size_t(i)].empty()) << c.name << " glyph " << i;
    for (char ch : c.chars) EXPECT_GT(f->advance(ch), 1) << c.name << " '" << ch << "'";
  }
  // The ordinary font is proportional: 'i' is narrower than 'm'.
  const pk::Font* f = shipped().assets.font("font");
  EXPECT_LT(f->advance('i'), f->advance('m'));
}

TEST(ShippedAssets, EverySoundOfTheGameIsThereAudibleAndEndsSilent) {
  for (const char* n :
       {"snd_coin", "snd_jump", "snd_bump", "snd_break", "snd_kick", "snd_switch_alert", "snd_menu_open",
        "snd_select", "snd_pause", "snd_power_up", "snd_power_down", "snd_spring", "snd_skid", "snd_swim",
        "snd_stomp", "snd_spin_stomp", "snd_p_meter", "snd_hurryup", "snd_float"}) {
    const pk::Sound* s = shipped().mixer.find(n);
    ASSERT_NE(s, nullptr) << n;
    EXPECT_GT(s->seconds(), 0.03) << n;
    EXPECT_LT(s->seconds(), 2.0) << n;
    int peak = 0;
    for (int16_t v : s->samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 3000) << n;
    EXPECT_EQ(s->samples.back(), 0) << n;
  }
}

TEST(ShippedAssets, MusicTracks) {
  const pk::Sound* ground = shipped().mixer.find("music_ground");
  ASSERT_NE(ground, nullptr);
  // 16 bars of 4 beats at 150 beats a minute.
  EXPECT_EQ(ground->samples.size(), size_t(16 * 4 * 0.4 * 44100));
  const pk::Sound* over = shipped().mixer.find("music_gameover");
  ASSERT_NE(over, nullptr);
  EXPECT_GT(over->seconds(), 2);
  EXPECT_LT(over->seconds(), 10);
}

TEST(ShippedAssets, SharedPalettesAreUsable) {
  // A sprite of another folder may take any shared palette.
  fs::path dir = fs::temp_directory_path() / ("pelko_pal_" + std::to_string(::getpid()));
  fs::create_directories(dir / "sprites");
  fs::copy_file(fs::path(PELKO_SOURCE_ASSETS_DIR) / "sprites" / "palettes.txt", dir / "sprites" / "palettes.txt");
  std::ofstream(dir / "sprites" / "x.txt") << "sprite spr_x 5 1\nuse base\nuse ground\nuse ice\nuse rock\nuse ui\n"
                                              "frame\nkwgcy\nend\n";
  Loaded l(dir.string());
  fs::remove_all(dir);
  EXPECT_EQ(l.warnings, 0) << l.err;
  EXPECT_NE(l.assets.find_sprite("spr_x"), nullptr);
}

TEST(LoadDir, BrokenFilesAreReportedAndTheRestLoads) {
  fs::path dir = fs::temp_directory_path() / ("pelko_bad_" + std::to_string(::getpid()));
  fs::create_directories(dir / "sprites" / "deep");
  fs::create_directories(dir / "fonts");
  fs::create_directories(dir / "sounds");
  fs::create_directories(dir / "music");
  // The palette is in a later file than the sprite that uses it.
  std::ofstream(dir / "sprites" / "a.txt") << "sprite spr_ok 1 1\nuse zpal\nframe\nk\nend\n";
  std::ofstream(dir / "sprites" / "deep" / "z.txt") << "palette zpal\nk 000000\nend\n";
  std::ofstream(dir / "sprites" / "readme.md") << "not art\n";
  std::ofstream(dir / "fonts" / "f.txt") << "sprite spr_g 1 1\nuse zpal\nframe\nk\nframe\nk\nend\n"
                                             "font two\nglyphs spr_g\nchars ab\nend\n"
                                             "font three\nglyphs spr_g\nchars abc\nend\n"
                                             "font lost\nglyphs spr_nothing\nchars a\nend\n";
  std::ofstream(dir / "sounds" / "s.txt") << "sound snd_ok\nfreq 440 length 0.1\nend\nsound snd_bad\nfreq x\nend\n";
  std::ofstream(dir / "music" / "m.txt") << "music m_ok\ntrack square\nC4 4\nend\n"
                                          << "music snd_ok\ntrack square\nC4 4\nend\n";
  Loaded l(dir.string());
  fs::remove_all(dir);
  EXPECT_EQ(l.files, 5);
  EXPECT_EQ(l.warnings, 3) << l.err;  // font three, font lost, snd_bad
  EXPECT_NE(l.assets.find_sprite("spr_ok"), nullptr);
  EXPECT_NE(l.assets.font("two"), nullptr);
  EXPECT_EQ(l.assets.font("three"), nullptr);
  EXPECT_EQ(l.assets.font("lost"), nullptr);
  EXPECT_NE(l.err.find("fonts/f.txt:"), std::string::npos) << l.err;
  EXPECT_NE(l.mixer.find("snd_ok"), nullptr);
  EXPECT_EQ(l.mixer.find("snd_bad"), nullptr);
  EXPECT_NE(l.mixer.find("m_ok"), nullptr);
  // A music track named like a sound replaces it, and says so.
  EXPECT_NE(l.err.find("\"snd_ok\" is defined again"), std::string::npos) << l.err;
}

TEST(LoadDir, MissingFolderSaysSoAndLoadsNothing) {
  Loaded l("no/such/assets/folder");
  EXPECT_EQ(l.files, 0);
  EXPECT_NE(l.err.find("no assets folder"), std::string::npos);
}

TEST(LoadDir, WithoutAMixerSoundsAreNotRendered) {
  // The test world loads this way; it must still find every sprite and font.
  pk::Assets a;
  testing::internal::CaptureStderr();
  int files = a.load_dir(PELKO_SOURCE_ASSETS_DIR, nullptr);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(files, shipped().files);
  EXPECT_EQ(err, "");
  EXPECT_NE(a.font("font"), nullptr);
}

}  // namespace
