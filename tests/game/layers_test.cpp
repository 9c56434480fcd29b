// The folders depend downwards only, in the order the README gives: a folder
// includes the runtime, itself and the folders before it, never one after it,
// so there is no include cycle between folders. And the folders ask other
// kinds by type, never through the field list the state dump is made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kOrder = {"engine",    "game",  "entities", "terrain",
                                         "player",    "level", "editor",   "storage",
                                         "resources", "ui",    "shell"};

// Does the line call `fields(` on an object (`x.fields(`, `p->fields(`)?
bool calls_fields(const std::string& line) {
  const std::string word = "fields";
  for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
    size_t before = at, after = at + word.size();
    while (before > 0 && line[before - 1] == ' ') --before;
    while (after < line.size() && line[after] == ' ') ++after;
    if (before > 0 && (line[before - 1] == '.' || line[before - 1] == '>') && after < line.size() &&
        line[after] == '(')
      return true;
  }
  return false;
}

int rank_of(const std::string& folder) {
  for (size_t i = 0; i < kOrder.size(); ++i)
    if (kOrder[i] == folder) return int(i);
  return -1;
}

// Calls `line_of(folder, name, number, text)` for every line of the sources
// of the folders in order (`name` is "folder/file"); answers how many files.
template <class Fn>
int each_source_line(Fn line_of) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(PELKO_TEST_DATA).parent_path().parent_path();
  int files = 0;
  for (const std::string& folder : kOrder) {
    for (const auto& e : fs::directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      ++files;
      const std::string name = folder + "/" + e.path().filename().string();
      std::ifstream in(e.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) line_of(folder, name, n, line);
    }
  }
  return files;
}

TEST(Layers, EveryFolderIncludesOnlyItselfAndTheFoldersBelowIt) {
  int files = each_source_line([](const std::string& folder, const std::string& name, int,
                                  const std::string& line) {
    // #include "folder/file.h"
    const std::string head = "#include \"";
    size_t at = line.find(head), slash = line.find('/', at + head.size());
    if (at != 0 || slash == std::string::npos) return;
    const std::string to = line.substr(head.size(), slash - head.size());
    int r = rank_of(to);
    EXPECT_TRUE(r >= 0 && r <= rank_of(folder)) << name << " includes " << to << "/";
  });
  EXPECT_GT(files, 100);
}

// A kind's field list is for the state dump alone: game code that wants a
// value of another kind asks it by type, so a renamed or moved field breaks
// the build instead of quietly reading as zero.
TEST(Layers, OnlyTheStateDumpReadsFieldLists) {
  int files = each_source_line([](const std::string&, const std::string& name, int n,
                                  const std::string& line) {
    if (name == "engine/world.cpp") return;  // the dump writer
    EXPECT_FALSE(calls_fields(line)) << name << ":" << n << ": " << line;
  });
  EXPECT_GT(files, 100);
}

}  // namespace
