// The level document: one JSON object with "CONFIGURACION" (one settings
// object), "SUELO" (ground tiles) and "NIVEL" (restore records), stored as
// UTF-8 text plus one zero byte in a ".sav" file of the working folder.
#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "game/record.h"

namespace pelko {

struct LevelSettings {
  // A key missing from a file stays unset, so the scene keeps its own value.
  std::optional<std::string> fondo;
  std::optional<double> cronometro, jugador_x, jugador_y, modo_noche, level_size, apariencia;
};

struct GroundEntry {
  double x_pos = 0, y_pos = 0, subimagen = 0;
};


struct LevelDoc {
  LevelSettings settings;
  std::vector<GroundEntry> ground;
  std::vector<PlacedObject> objects;
};

// The farthest a stored position (or the level width) may lie from the
// origin. A level is a few thousand pixels wide; anything past this is a
// broken or hostile file, and the game's integer pixel maths would overflow.
inline constexpr double kFarthestPosition = 1000000;

// The largest level file the game reads (a long level is a few megabytes).
inline constexpr std::uintmax_t kLargestLevelFile = 64u << 20;

// The ten values of "fondo", in the order of the themes.
extern const char* const kBackgrounds[10];

// Writes the text and one zero byte as the whole file, atomically; creates
// the folder of the file first. False (and a line on standard error) on failure.
bool SaveStringToFile(const std::string& path, const std::string& text);
// The decoded document; nullopt (and a line on standard error naming the file)
// when the file cannot be read or is not JSON.
std::optional<nlohmann::json> LoadJSONFromFile(const std::string& path);
// The two halves of it: the file's text, and the text decoded.
std::optional<std::string> read_level_text(const std::string& path);
std::optional<nlohmann::json> parse_level_text(const std::string& path, const std::string& text);

nlohmann::json level_to_json(const LevelDoc& doc);
// Reads what it can: entries of the wrong shape are skipped, values of the
// wrong type keep their defaults; every problem is added to `problems`.
LevelDoc level_from_json(const nlohmann::json& j, std::vector<std::string>& problems);
// Reads a level file; nullopt when it is missing or unreadable. The file is
// never changed. Problems go into `problems` when it is given, otherwise on
// one line of standard error naming the file.
std::optional<LevelDoc> read_level(const std::string& path,
                                   std::vector<std::string>* problems = nullptr);
// One line on standard error naming the file and what is wrong with it
// (nothing when there are no problems). Long lists are cut short.
void report_level_problems(const std::string& path, const std::vector<std::string>& problems);
// The document as the file's text (written as it goes, no tree); nullopt when
// a name in it is not UTF-8 text.
std::optional<std::string> level_text(const LevelDoc& doc);
bool write_level(const std::string& path, const LevelDoc& doc);
// A named save: the text is made now, written and flushed to disk by the
// helper thread; the game tells the player it is saved once done() and ok().
std::shared_ptr<const pk::BackgroundWrite> write_level_in_background(const std::string& path,
                                                                    const LevelDoc& doc);

// The names of the "*.sav" files of the folder, in directory-search order.
std::vector<std::string> list_levels(const std::string& folder);
bool delete_level(const std::string& path);

// Copies the shipped sample level into the working folder (`folder` ends
// with a separator); false when there is none or it cannot be written.
bool install_sample_level(const std::string& assets_dir, const std::string& folder);

}  // namespace pelko
