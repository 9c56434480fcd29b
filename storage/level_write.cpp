// Writing a level document: the text is written as it goes, with no tree of
// it made first, keys in the order the file has always had them.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/files.h"
#include "storage/level_file.h"

namespace pelko {

namespace {

// Texts are checked to be UTF-8 on the way: a name that is not cannot make
// the whole file unreadable.
using Writer = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                 rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;

// JSON has no form for NaN or infinity, and Double() refuses them, which would fail the whole
// document. Such a value is written as null instead.
bool number(Writer& w, double v) { return std::isfinite(v) ? w.Double(v) : w.Null(); }

bool key(Writer& w, const char* k) { return w.Key(k, rapidjson::SizeType(std::strlen(k))); }

// The length is passed along, so a zero byte inside the name does not cut it short. Bytes that are
// not UTF-8 make this return false, which ends up as an empty result of level_text.
bool text(Writer& w, const std::string& s) {
  return w.String(s.data(), rapidjson::SizeType(s.size()));
}

// The record's keys by name.
const std::vector<const RecordKey*>& record_keys_by_name() {
  // Built and sorted on the first call, then reused. It holds pointers into kRecordKeys, not
  // copies. strcmp orders by byte, so capitals come before small letters.
  static const std::vector<const RecordKey*> keys = [] {
    std::vector<const RecordKey*> v;
    for (const RecordKey& k : kRecordKeys) v.push_back(&k);
    std::sort(v.begin(), v.end(),
              [](const RecordKey* a, const RecordKey* b) { return std::strcmp(a->key, b->key) < 0; });
    return v;
  }();
  return keys;
}

}  // namespace

std::optional<std::string> level_text(const LevelDoc& d) {
  const LevelSettings& s = d.settings;
  rapidjson::StringBuffer out;
  // Only a first guess at the size, as the buffer grows when needed: 10 tiles and 2 objects
  // reserve 64 + 480 + 440 = 984 bytes.
  out.Reserve(64 + d.ground.size() * 48 + d.objects.size() * 220);
  Writer w(out);
  // Each write runs only while ok is still true. After the first failure the loops go on turning
  // but write nothing more.
  bool ok = w.StartObject();
  ok = ok && key(w, "CONFIGURACION") && w.StartArray() && w.StartObject();
  // A setting the document lacks is written with its default, so the file holds all seven keys. A
  // level_size of 0 is harmless on loading: apply() takes only widths above 0.
  ok = ok && key(w, "apariencia") && number(w, s.apariencia.value_or(2));
  ok = ok && key(w, "cronometro") && number(w, s.cronometro.value_or(0));
  ok = ok && key(w, "fondo") && text(w, s.fondo.value_or("bg_ground"));
  ok = ok && key(w, "jugador_x") && number(w, s.jugador_x.value_or(0));
  ok = ok && key(w, "jugador_y") && number(w, s.jugador_y.value_or(0));
  ok = ok && key(w, "level_size") && number(w, s.level_size.value_or(0));
  ok = ok && key(w, "modo_noche") && number(w, s.modo_noche.value_or(0));
  ok = ok && w.EndObject() && w.EndArray();
  ok = ok && key(w, "NIVEL") && w.StartArray();
  for (const PlacedObject& o : d.objects) {
    ok = ok && w.StartObject();
    // A key with a number member is written as a number; one whose num is null is written from its
    // text member.
    for (const RecordKey* k : record_keys_by_name())
      ok = ok && key(w, k->key) && (k->num ? number(w, o.*k->num) : text(w, o.*k->text));
    ok = ok && w.EndObject();
  }
  ok = ok && w.EndArray();
  ok = ok && key(w, "SUELO") && w.StartArray();
  for (const GroundEntry& g : d.ground)
    ok = ok && w.StartObject() && key(w, "subimagen") && number(w, g.subimagen) &&
         key(w, "x_pos") && number(w, g.x_pos) && key(w, "y_pos") && number(w, g.y_pos) &&
         w.EndObject();
  ok = ok && w.EndArray() && w.EndObject();
  // The half-written text is dropped here, so callers get a complete document or none.
  if (!ok) return std::nullopt;
  return std::string(out.GetString(), out.GetSize());
}

static bool make_folder_of(const std::string& path) {
  std::filesystem::path p(path);
  if (p.has_parent_path() && !pk::dir_exists(p.parent_path().string()))
    return pk::dir_create(p.parent_path().string());
  return true;
}

bool SaveStringToFile(const std::string& path, const std::string& text) {
  make_folder_of(path);
  return pk::buffer_save_string(path, text);
}

bool write_level(const std::string& path, const LevelDoc& doc) {
  // The text is complete before the disk is touched, so a document that cannot be written leaves
  // an existing file alone.
  std::optional<std::string> t = level_text(doc);
  if (!t) {
    std::fprintf(stderr, "pelko: the level \"%s\" holds a name that is not UTF-8 text; not saved\n",
                 path.c_str());
    return false;
  }
  return SaveStringToFile(path, *t);
}

std::shared_ptr<const pk::BackgroundWrite> write_level_in_background(const std::string& path,
                                                                    const LevelDoc& doc) {
  std::optional<std::string> t = level_text(doc);
  if (!t) {
    std::fprintf(stderr, "pelko: the level \"%s\" holds a name that is not UTF-8 text; not saved\n",
                 path.c_str());
    // A bad text comes back as the same type as a started write, so the caller needs no second
    // error path.
    return pk::BackgroundWrite::failed();
  }
  make_folder_of(path);
  t->push_back('\0');  // the text and one zero byte, as the buffer writer stores it
  return pk::write_file_in_background(path, std::move(*t));
}

}  // namespace pelko
