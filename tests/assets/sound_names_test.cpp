// Every sound and music track the game's code names has a definition in the
// shipped assets. The names come from the code itself: every string literal
// of the game's sources that names a sound ("snd_..."), a level track
// ("music_...") or an editor track ("editor_...").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <cctype>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"

namespace {

namespace fs = std::filesystem;

// The string literals of `code` that are whole names: "snd_x", "music_x", "editor_x".
std::vector<std::string> sound_literals(const std::string& code) {
  std::vector<std::string> out;
  for (size_t q = code.find('"'); q != std::string::npos; q = code.find('"', q + 1)) {
    size_t e = q + 1;
    while (e < code.size() && (std::isalnum(static_cast<unsigned char>(code[e])) || code[e] == '_')) ++e;
    if (e >= code.size() || code[e] != '"') continue;
    std::string name = code.substr(q + 1, e - q - 1);
    for (const char* prefix : {"snd_", "music_", "editor_"})
      if (name.rfind(prefix, 0) == 0 && name.size() > std::string(prefix).size()) out.push_back(name);
    q = e;  // the closing quote does not open the next literal
  }
  return out;
}

// Name -> the first source file that names it.
std::map<std::string, std::string> names_in_code(const fs::path& root) {
  // The backends name system symbols ("snd_lib_...") and no sound of the game.
  static const std::set<std::string> skip = {"tests",   "bench", "assets",  "scripts",
                                             "docs",    ".git",  "platform"};
  std::map<std::string, std::string> out;
  for (const auto& top : fs::directory_iterator(root)) {
    if (!top.is_directory()) continue;
    std::string dir = top.path().filename().string();
    if (skip.count(dir) || dir.rfind("build", 0) == 0) continue;
    for (const auto& e : fs::recursive_directory_iterator(top.path())) {
      std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream f(e.path());
      std::stringstream text;
      text << f.rdbuf();
      std::string s = text.str();
      for (const std::string& name : sound_literals(s)) out.emplace(name, fs::relative(e.path(), root).string());
    }
  }
  return out;
}

TEST(SoundNames, EveryNamePlayedByTheCodeIsDefined) {
  pk::Assets assets;
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  testing::internal::CaptureStderr();
  assets.load_dir(PELKO_SOURCE_ASSETS_DIR, &mixer);
  testing::internal::GetCapturedStderr();
  auto names = names_in_code(fs::path(PELKO_SOURCE_ASSETS_DIR).parent_path());
  // The scan sees the code: the jump, the level music and the star music at least.
  for (const char* known : {"snd_jump", "music_ground", "snd_luster"}) EXPECT_TRUE(names.count(known)) << known;
  for (const auto& [name, file] : names) {
    const pk::Sound* s = mixer.find(name);
    EXPECT_NE(s, nullptr) << name << " (named in " << file << ") has no definition";
  }
}

}  // namespace
