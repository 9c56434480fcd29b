/*
 * Moves level documents between disk, text and JSON tree, and looks after the files of the level
 * folder. Loading has two steps that can be called apart: read_level_text fetches the text under a
 * size cap and parse_level_text decodes it. Each prints its own line on failure, so a caller just
 * passes the empty result on.
 */
#include "storage/level_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/files.h"

namespace pelko {

using nlohmann::json;

const char* const kBackgrounds[10] = {
    "bg_ground",  "bg_underground", "bg_underwater", "bg_castle", "bg_ghost_house",
    "bg_airship", "bg_forest",      "bg_sky",        "bg_desert", "bg_snow"};

std::optional<std::string> read_level_text(const std::string& path) {
  // Decoding takes many times the file's size in memory; a file larger than
  // this is no level the editor could have written.
  std::optional<std::string> text = pk::buffer_load_string(path, kLargestLevelFile);
  if (!text)
    std::fprintf(stderr, "pelko: cannot read the level \"%s\"; not loaded\n", path.c_str());
  return text;
}

std::optional<json> LoadJSONFromFile(const std::string& path) {
  std::optional<std::string> text = read_level_text(path);
  if (!text) return std::nullopt;
  return parse_level_text(path, *text);
}

std::optional<json> parse_level_text(const std::string& path, const std::string& text) {
  // The decoder's own account says where the text goes wrong ("line 1,
  // column 40: ... number overflow"), which is what a player fixing it needs.
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    std::string why = e.what();
    // The library's message opens with a tag such as "[json.exception.parse_error.101] "; skipping
    // two characters from the bracket leaves the readable account.
    size_t at = why.find("] ");
    if (at != std::string::npos) why = why.substr(at + 2);
    // The message can quote the text last read, which may be very long, so it is cut to keep one
    // line.
    if (why.size() > 160) why = why.substr(0, 160) + "...";
    std::fprintf(stderr, "pelko: the level \"%s\" is not a JSON document (%s); not loaded\n",
                 path.c_str(), why.c_str());
    return std::nullopt;
  }
}

json level_to_json(const LevelDoc& d) {
  const LevelSettings& s = d.settings;
  // Unset settings are written as fixed values, so after a save and a load a missing cronometro is
  // a set 0 and a missing apariencia a set 2.
  json cfg = {{"fondo", s.fondo.value_or("bg_ground")}, {"cronometro", s.cronometro.value_or(0)},
              {"jugador_x", s.jugador_x.value_or(0)},   {"jugador_y", s.jugador_y.value_or(0)},
              {"modo_noche", s.modo_noche.value_or(0)}, {"level_size", s.level_size.value_or(0)},
              {"apariencia", s.apariencia.value_or(2)}};
  json suelo = json::array();
  for (const GroundEntry& g : d.ground)
    suelo.push_back({{"x_pos", g.x_pos}, {"y_pos", g.y_pos}, {"subimagen", g.subimagen}});
  json nivel = json::array();
  for (const PlacedObject& o : d.objects) nivel.push_back(record_to_json(o));
  // The reader takes the settings from the first element of a list, hence the explicit array
  // around the single object.
  return {{"CONFIGURACION", json::array({cfg})}, {"SUELO", suelo}, {"NIVEL", nivel}};
}

void report_level_problems(const std::string& path, const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  // A file with thousands of broken entries still gets one readable line.
  constexpr size_t kShown = 4;
  std::string line;
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) {
    if (i) line += "; ";
    line += problems[i];
  }
  // With 7 problems, four are spelled out and the line ends in "; and 3 more problems".
  if (problems.size() > kShown)
    line += "; and " + std::to_string(problems.size() - kShown) + " more problems";
  std::fprintf(stderr, "pelko: level \"%s\": %s\n", path.c_str(), line.c_str());
}

std::vector<std::string> list_levels(const std::string& folder) {
  return pk::find_files(folder, "*.sav");
}

bool delete_level(const std::string& path) { return pk::file_delete(path); }

bool install_sample_level(const std::string& assets_dir, const std::string& folder) {
  if (assets_dir.empty()) return false;
  // The sample is read before the folder is made, so a missing sample leaves the disk untouched.
  std::optional<std::string> bytes = pk::read_file(assets_dir + "/levels/demo.sav");
  if (!bytes) return false;
  if (!pk::dir_exists(folder)) pk::dir_create(folder);
  return pk::write_file_atomic(folder + "demo.sav", *bytes);
}

}  // namespace pelko
