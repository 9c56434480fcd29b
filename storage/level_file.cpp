#include "storage/level_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/files.h"
#include "storage/cell_bound.h"

namespace pelko {

using nlohmann::json;

const char* const kBackgrounds[10] = {
    "bg_ground",  "bg_underground", "bg_underwater", "bg_castle", "bg_ghost_house",
    "bg_airship", "bg_forest",      "bg_sky",        "bg_desert", "bg_snow"};

bool SaveStringToFile(const std::string& path, const std::string& text) {
  std::filesystem::path p(path);
  if (p.has_parent_path() && !pk::dir_exists(p.parent_path().string()))
    pk::dir_create(p.parent_path().string());
  return pk::buffer_save_string(path, text);
}

std::optional<json> LoadJSONFromFile(const std::string& path) {
  // Decoding takes many times the file's size in memory; a file larger than
  // this is no level the editor could have written.
  std::optional<std::string> text = pk::buffer_load_string(path, kLargestLevelFile);
  if (!text) {
    std::fprintf(stderr, "pelko: cannot read the level \"%s\"; not loaded\n", path.c_str());
    return std::nullopt;
  }
  // The decoder's own account says where the text goes wrong ("line 1,
  // column 40: ... number overflow"), which is what a player fixing it needs.
  try {
    return json::parse(*text);
  } catch (const json::exception& e) {
    std::string why = e.what();
    size_t at = why.find("] ");
    if (at != std::string::npos) why = why.substr(at + 2);
    if (why.size() > 160) why = why.substr(0, 160) + "...";
    std::fprintf(stderr, "pelko: the level \"%s\" is not a JSON document (%s); not loaded\n",
                 path.c_str(), why.c_str());
    return std::nullopt;
  }
}

json level_to_json(const LevelDoc& d) {
  const LevelSettings& s = d.settings;
  json cfg = {{"fondo", s.fondo.value_or("bg_ground")}, {"cronometro", s.cronometro.value_or(0)},
              {"jugador_x", s.jugador_x.value_or(0)},   {"jugador_y", s.jugador_y.value_or(0)},
              {"modo_noche", s.modo_noche.value_or(0)}, {"level_size", s.level_size.value_or(0)},
              {"apariencia", s.apariencia.value_or(2)}};
  json suelo = json::array();
  for (const GroundEntry& g : d.ground)
    suelo.push_back({{"x_pos", g.x_pos}, {"y_pos", g.y_pos}, {"subimagen", g.subimagen}});
  json nivel = json::array();
  for (const PlacedObject& o : d.objects) nivel.push_back(record_to_json(o));
  return {{"CONFIGURACION", json::array({cfg})}, {"SUELO", suelo}, {"NIVEL", nivel}};
}

namespace {

struct Reader {
  std::vector<std::string>& problems;
  std::string where;

  void num(const json& o, const char* key, double& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (it->is_number()) {
      double v = it->get<double>();
      if (std::isfinite(v)) {
        out = v;
        return;
      }
    }
    problems.push_back(where + ": \"" + key + "\" is not a number");
  }
  // A number that must lie within the level's reach; false when it does not.
  bool pos(const json& o, const char* key, double& out) {
    double v = out;
    size_t before = problems.size();
    num(o, key, v);
    if (problems.size() != before) return true;  // not a number: the default stands
    if (std::fabs(v) > kFarthestPosition) {
      problems.push_back(where + ": \"" + key + "\" is out of the level's reach");
      return false;
    }
    out = v;
    return true;
  }
  void pos(const json& o, const char* key, std::optional<double>& out) {
    if (!o.contains(key)) return;
    double v = 0;
    size_t before = problems.size();
    if (pos(o, key, v) && problems.size() == before) out = v;
  }
  void num(const json& o, const char* key, std::optional<double>& out) {
    double v = 0;
    auto it = o.find(key);
    if (it == o.end()) return;
    size_t before = problems.size();
    num(o, key, v);
    if (problems.size() == before) out = v;
  }
  void str(const json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (it->is_string()) {
      out = it->get<std::string>();
      return;
    }
    problems.push_back(where + ": \"" + key + "\" is not a text");
  }
};

const json* array_at(const json& j, const char* key, std::vector<std::string>& problems) {
  auto it = j.find(key);
  if (it == j.end()) {
    problems.push_back(std::string("no \"") + key + "\" list");
    return nullptr;
  }
  if (!it->is_array()) {
    problems.push_back(std::string("\"") + key + "\" is not a list");
    return nullptr;
  }
  return &*it;
}

}  // namespace

LevelDoc level_from_json(const json& j, std::vector<std::string>& problems) {
  LevelDoc d;
  if (!j.is_object()) {
    problems.push_back("the document is not a JSON object");
    return d;
  }
  Reader r{problems, ""};
  if (const json* cfg = array_at(j, "CONFIGURACION", problems)) {
    if (cfg->empty() || !(*cfg)[0].is_object()) {
      problems.push_back("\"CONFIGURACION\" holds no settings object");
    } else {
      const json& c = (*cfg)[0];
      LevelSettings& s = d.settings;
      r.where = "settings";
      std::string fondo;
      if (c.contains("fondo")) {
        size_t before = problems.size();
        r.str(c, "fondo", fondo);
        if (problems.size() == before) s.fondo = fondo;
      }
      r.num(c, "cronometro", s.cronometro);
      r.pos(c, "jugador_x", s.jugador_x);
      r.pos(c, "jugador_y", s.jugador_y);
      r.num(c, "modo_noche", s.modo_noche);
      r.pos(c, "level_size", s.level_size);
      if (s.level_size && !(*s.level_size > 0)) {
        problems.push_back("settings: \"level_size\" is not a width");
        s.level_size.reset();
      }
      r.num(c, "apariencia", s.apariencia);
    }
  }
  if (const json* suelo = array_at(j, "SUELO", problems)) {
    for (size_t i = 0; i < suelo->size(); ++i) {
      const json& e = (*suelo)[i];
      r.where = "ground tile " + std::to_string(i);
      if (!e.is_object()) {
        problems.push_back(r.where + " is not an object; skipped");
        continue;
      }
      GroundEntry g;
      bool near = r.pos(e, "x_pos", g.x_pos);
      near = r.pos(e, "y_pos", g.y_pos) && near;
      r.num(e, "subimagen", g.subimagen);
      if (near)
        d.ground.push_back(g);
      else
        problems.push_back(r.where + " skipped");
    }
  }
  if (const json* nivel = array_at(j, "NIVEL", problems)) {
    for (size_t i = 0; i < nivel->size(); ++i) {
      const json& e = (*nivel)[i];
      r.where = "object " + std::to_string(i);
      if (!e.is_object()) {
        problems.push_back(r.where + " is not an object; skipped");
        continue;
      }
      PlacedObject o;
      bool near = true;
      for (const RecordKey& k : kRecordKeys) {
        if (!k.read) continue;
        if (k.text)
          r.str(e, k.key, o.*k.text);
        else if (k.position)
          near = r.pos(e, k.key, o.*k.num) && near;
        else
          r.num(e, k.key, o.*k.num);
      }
      if (near)
        d.objects.push_back(o);
      else
        problems.push_back(r.where + " skipped");
    }
  }
  bound_cells(d, problems);
  return d;
}

std::optional<LevelDoc> read_level(const std::string& path, std::vector<std::string>* problems) {
  if (!pk::file_exists(path)) return std::nullopt;
  std::optional<json> j = LoadJSONFromFile(path);
  if (!j) return std::nullopt;
  std::vector<std::string> own;
  LevelDoc d = level_from_json(*j, problems ? *problems : own);
  report_level_problems(path, own);
  return d;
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
  if (problems.size() > kShown)
    line += "; and " + std::to_string(problems.size() - kShown) + " more problems";
  std::fprintf(stderr, "pelko: level \"%s\": %s\n", path.c_str(), line.c_str());
}

bool write_level(const std::string& path, const LevelDoc& doc) {
  return SaveStringToFile(path, level_to_json(doc).dump());
}

std::vector<std::string> list_levels(const std::string& folder) {
  return pk::find_files(folder, "*.sav");
}

bool delete_level(const std::string& path) { return pk::file_delete(path); }

bool install_sample_level(const std::string& assets_dir, const std::string& folder) {
  if (assets_dir.empty()) return false;
  std::optional<std::string> bytes = pk::read_file(assets_dir + "/levels/demo.sav");
  if (!bytes) return false;
  if (!pk::dir_exists(folder)) pk::dir_create(folder);
  return pk::write_file_atomic(folder + "demo.sav", *bytes);
}

}  // namespace pelko
