// The level reader on any bytes: never a crash, and what it reads saves and
// reads back to the same document. (Its settings may not: a document with no
// width is written with 0, which reads as no width again.)
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "storage/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelko;
  std::string path = fuzz::input_file(data, size, "level.sav");
  std::vector<std::string> problems;
  std::optional<LevelDoc> doc = read_level(path, &problems);
  if (!doc) return 0;
  nlohmann::json j = level_to_json(*doc);
  std::string text;
  try {
    text = j.dump();
  } catch (const nlohmann::json::exception&) {
    fuzz::broken("a level that was read cannot be written");
  }
  std::vector<std::string> again;
  LevelDoc back = level_from_json(nlohmann::json::parse(text), again);
  if (level_to_json(back) != j) fuzz::broken("a written level reads back different");
  return 0;
}
