#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/asset_text.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/music.h"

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
  // 32 bars of 4 beats at 150 beats a minute.
  EXPECT_EQ(ground->samples.size(), size_t(32 * 4 * 0.4 * 44100));
  const pk::Sound* over = shipped().mixer.find("music_gameover");
  ASSERT_NE(over, nullptr);
  EXPECT_GT(over->seconds(), 2);
  EXPECT_LT(over->seconds(), 10);
}

// The music of the levels and of the editor: long loops of more than one
// section, so that an hour of play does not wear them thin.
TEST(ShippedAssets, LevelAndEditorTracksLastAndChangeBeforeTheyRepeat) {
  int tracks = 0;
  for (const auto& e : fs::directory_iterator(fs::path(PELKO_SOURCE_ASSETS_DIR) / "music")) {
    std::ifstream f(e.path());
    std::stringstream text;
    text << f.rdbuf();
    for (const pk::MusicDef& d : pk::read_music(text.str(), e.path().filename().string())) {
      bool level = d.name.rfind("music_", 0) == 0 && d.name != "music_gameover" && d.name != "music_title";
      if (!level && d.name.rfind("editor_", 0) != 0) continue;
      SCOPED_TRACE(d.name);
      ++tracks;
      EXPECT_GE(d.seconds(), 45);
      // The lead's second half is not its first again: a new section comes.
      ASSERT_FALSE(d.tracks.empty());
      std::vector<double> lead;
      for (const pk::MusicNote& n : d.tracks[0].notes)
        for (int t = 0; t < n.ticks; t += 12) lead.push_back(n.freq);
      size_t half = lead.size() / 2;
      EXPECT_FALSE(std::equal(lead.begin(), lead.begin() + long(half), lead.begin() + long(half)));
    }
  }
  EXPECT_GE(tracks, 20);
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

namespace {

double luminance(uint32_t p) { return 0.3 * (p >> 16 & 255) + 0.59 * (p >> 8 & 255) + 0.11 * (p & 255); }

// The backdrops as the camera sees them: rows 216 to 350 are the band above
// a level's ground.
TEST(ShippedAssets, BackdropsAreWideDetailedWhereTheCameraLooksAndHaveANight) {
  for (const char* theme : {"bg_ground", "bg_underground", "bg_underwater", "bg_castle", "bg_ghost_house",
                            "bg_airship", "bg_sky", "bg_forest", "bg_snow", "bg_desert"}) {
    SCOPED_TRACE(theme);
    const pk::Sprite* day = shipped().assets.find_sprite(theme);
    const pk::Sprite* night = shipped().assets.find_sprite(std::string(theme) + "_night");
    ASSERT_NE(day, nullptr);
    ASSERT_NE(night, nullptr);
    ASSERT_GE(day->w, 384);
    ASSERT_EQ(night->w, day->w);
    ASSERT_EQ(night->h, day->h);
    ASSERT_GE(day->h, 350);
    const pk::Image& d = day->frames[0];
    const pk::Image& n = night->frames[0];
    // No repeat inside the picture: a third and half of it along differ.
    for (int shift : {day->w / 3, day->w / 2}) {
      int differ = 0;
      for (int y = 216; y < 350; ++y)
        for (int x = 0; x < d.w; ++x) differ += d.at(x, y) != d.at((x + shift) % d.w, y);
      EXPECT_GT(differ, d.w * 134 / 10) << "shift " << shift;
    }
    // Detail where the camera looks: colours change often along the rows.
    int changes = 0;
    for (int y = 216; y < 350; ++y)
      for (int x = 1; x < d.w; ++x) changes += d.at(x, y) != d.at(x - 1, y);
    EXPECT_GT(changes, 134 * 8);
    // The night is darker over the band, yet has lights: stars, a moon,
    // windows or glows that are brighter than by day.
    double day_sum = 0, night_sum = 0;
    int lights = 0;
    for (int y = 216; y < 350; ++y)
      for (int x = 0; x < d.w; ++x) {
        day_sum += luminance(d.at(x, y));
        night_sum += luminance(n.at(x, y));
        lights += luminance(n.at(x, y)) > luminance(d.at(x, y)) + 40;
      }
    EXPECT_LT(night_sum, day_sum * 0.7);
    EXPECT_GE(lights, 20);
  }
}

}  // namespace
