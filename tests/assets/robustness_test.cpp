#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/asset_sprites.h"
#include "engine/music.h"
#include "engine/synth.h"

namespace {

std::string slurp(const std::string& rel) {
  std::ifstream f(std::string(PELKO_SOURCE_ASSETS_DIR) + "/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Every reader takes any prefix of a real file, and the same file with a
// byte changed, without crashing; a cut file loads no more than the whole.
TEST(Robustness, CutAndDamagedFilesNeverCrash) {
  std::string font = slurp("fonts/numbers_start.txt") + slurp("sprites/palettes.txt");
  std::string sounds = slurp("sounds/core.txt");
  std::string music = slurp("music/music_gameover.txt");
  ASSERT_FALSE(font.empty());
  ASSERT_FALSE(sounds.empty());
  ASSERT_FALSE(music.empty());
  testing::internal::CaptureStderr();
  pk::Palettes pals;
  pk::read_palettes(font, "f", pals);
  size_t whole = pk::read_sprites(font, "f", pals).size();
  for (size_t cut = 0; cut < font.size(); cut += 7) {
    std::string t = font.substr(0, cut);
    pk::Palettes p;
    pk::read_palettes(t, "f", p);
    EXPECT_LE(pk::read_sprites(t, "f", p).size(), whole);
    pk::read_fonts(t, "f");
  }
  const char junk[] = {'\0', '\n', '#', '.', 'x', '9', ' ', '\r'};
  for (size_t at = 0; at < sounds.size(); at += 5) {
    std::string t = sounds;
    t[at] = junk[at % sizeof junk];
    auto defs = pk::read_sounds(t, "s");
    // Rendering is the slow part: render a sample of the damaged files.
    if (at % 50 == 0) {
      for (auto& d : defs) EXPECT_LE(pk::render_sound(d).seconds(), 30.0);
    }
    pk::read_sounds(sounds.substr(0, at), "s");
  }
  for (size_t at = 0; at < music.size(); at += 3) {
    std::string t = music;
    t[at] = junk[at % sizeof junk];
    auto defs = pk::read_music(t, "m");
    if (at % 60 == 0) {
      for (auto& d : defs) EXPECT_LE(pk::render_music(d).seconds(), 300.0);
    }
    pk::read_music(music.substr(0, at), "m");
  }
  testing::internal::GetCapturedStderr();
}

}  // namespace
