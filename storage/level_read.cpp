// Reading a level document. One reader serves two decoders: a fast one for
// the files the game reads, and the full one, whose tree the editor's
// records use and whose account of a broken text is what a player fixing it
// needs. Both give the same document and the same problems.
#include <simdjson.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/files.h"
#include "storage/cell_bound.h"
#include "storage/level_file.h"

namespace pelko {

using nlohmann::json;

namespace {

// The full decoder's tree.
struct Tree {
  using V = json;
  static const json* field(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
  }
  static bool is_object(const json& v) { return v.is_object(); }
  static bool is_array(const json& v) { return v.is_array(); }
  static bool is_number(const json& v) { return v.is_number(); }
  static double number(const json& v) { return v.get<double>(); }
  static bool is_text(const json& v) { return v.is_string(); }
  static std::string text(const json& v) { return v.get<std::string>(); }
  static const json* first(const json& a) { return a.empty() ? nullptr : &a[0]; }
  template <class F>
  static void each(const json& a, F&& f) {
    for (const json& e : a) f(e);
  }
};

// The fast decoder's document, read as the tree would be: of a key given
// twice the last counts, and whole numbers are whole until made reals.
struct Fast {
  using V = simdjson::dom::element;
  // The scan does not stop at the first match: for {"x_pos": 1, "x_pos": 5} `last` ends as 5. A
  // value that is no object gives the same empty result as a missing key.
  static std::optional<V> field(const V& o, const char* key) {
    std::optional<V> last;
    simdjson::dom::object obj;
    if (o.get_object().get(obj) != simdjson::SUCCESS) return last;
    for (simdjson::dom::key_value_pair kv : obj)
      if (kv.key == key) last = kv.value;
    return last;
  }
  static bool is_object(const V& v) { return v.is_object(); }
  static bool is_array(const V& v) { return v.is_array(); }
  static bool is_number(const V& v) { return v.is_number(); }
  static double number(const V& v) {
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    // Whole numbers carry their own types here, the unsigned one for values too large for int64,
    // and both become doubles as in the tree. Reader::num tests is_number first, so the default
    // arm meets reals.
    switch (v.type()) {
      case simdjson::dom::element_type::INT64:
        return v.get_int64().get(i) == simdjson::SUCCESS ? double(i) : 0;
      case simdjson::dom::element_type::UINT64:
        return v.get_uint64().get(u) == simdjson::SUCCESS ? double(u) : 0;
      default:
        return v.get_double().get(d) == simdjson::SUCCESS ? d : 0;
    }
  }
  static bool is_text(const V& v) { return v.is_string(); }
  static std::string text(const V& v) {
    std::string_view s;
    // Copied because the view points into the parser's own storage, which read_level frees before
    // it returns the document.
    return v.get_string().get(s) == simdjson::SUCCESS ? std::string(s) : std::string();
  }
  static std::optional<V> first(const V& a) {
    simdjson::dom::array arr;
    if (a.get_array().get(arr) == simdjson::SUCCESS)
      for (V e : arr) return e;
    return std::nullopt;
  }
  template <class F>
  static void each(const V& a, F&& f) {
    simdjson::dom::array arr;
    if (a.get_array().get(arr) == simdjson::SUCCESS)
      for (V e : arr) f(e);
  }
};

// Walks a document through A, which is Tree or Fast. A's `field` and `first` return a pointer or
// an optional; both can be tested and dereferenced, so the code below reads the same for either.
// Failures are not returned but appended to `problems`, and several methods compare its size
// before and after a call to learn whether a value was good. `problems` belongs to the caller and
// must outlive the reader.
template <class A>
struct Reader {
  using V = typename A::V;
  std::vector<std::string>& problems;
  // Where in the document: "settings", "ground tile 7", "object 3"; made
  // into text only for a problem.
  const char* what = "";
  // Negative outside a list; otherwise counted from 0, so "object 3" is the fourth entry.
  long index = -1;

  std::string where() const {
    return index < 0 ? std::string(what) : std::string(what) + " " + std::to_string(index);
  }
  // A missing key is no problem and leaves `out` as it was; a value of the wrong type also leaves
  // it, but adds a problem.
  void num(const V& o, const char* key, double& out) {
    auto f = A::field(o, key);
    if (!f) return;
    if (A::is_number(*f)) {
      double v = A::number(*f);
      if (std::isfinite(v)) {
        out = v;
        return;
      }
    }
    problems.push_back(where() + ": \"" + key + "\" is not a number");
  }
  // A number that must lie within the level's reach; false when it does not.
  bool pos(const V& o, const char* key, double& out) {
    // Works on a copy so that `out` changes only for a value within reach: 1000000 and -1000000
    // are taken, 1000001 returns false. A text in place of a number returns true, so the entry is
    // kept with its default coordinate.
    double v = out;
    size_t before = problems.size();
    num(o, key, v);
    if (problems.size() != before) return true;  // not a number: the default stands
    if (std::fabs(v) > kFarthestPosition) {
      problems.push_back(where() + ": \"" + key + "\" is out of the level's reach");
      return false;
    }
    out = v;
    return true;
  }
  void pos(const V& o, const char* key, std::optional<double>& out) {
    if (!A::field(o, key)) return;
    double v = 0;
    size_t before = problems.size();
    // Both tests are needed: the call returns true for a value that is not a number, and without
    // the size test the placeholder 0 would be stored as if the file had set it.
    if (pos(o, key, v) && problems.size() == before) out = v;
  }
  void num(const V& o, const char* key, std::optional<double>& out) {
    if (!A::field(o, key)) return;
    double v = 0;
    size_t before = problems.size();
    num(o, key, v);
    if (problems.size() == before) out = v;
  }
  void str(const V& o, const char* key, std::string& out) {
    auto f = A::field(o, key);
    if (!f) return;
    if (A::is_text(*f)) {
      out = A::text(*f);
      return;
    }
    problems.push_back(where() + ": \"" + key + "\" is not a text");
  }

  auto list(const V& j, const char* key) -> decltype(A::field(j, key)) {
    auto f = A::field(j, key);
    if (!f) {
      problems.push_back(std::string("no \"") + key + "\" list");
    } else if (!A::is_array(*f)) {
      problems.push_back(std::string("\"") + key + "\" is not a list");
      // Empties either form of result, a pointer or an optional, so the caller's test skips a
      // value that is not a list.
      f = {};
    }
    return f;
  }

  LevelDoc document(const V& j) {
    LevelDoc d;
    if (!A::is_object(j)) {
      problems.push_back("the document is not a JSON object");
      return d;
    }
    // The three lists are read independently: one that is missing or misshapen adds a problem and
    // the others are still read.
    if (auto cfg = list(j, "CONFIGURACION")) {
      auto c = A::first(*cfg);
      if (!c || !A::is_object(*c)) {
        problems.push_back("\"CONFIGURACION\" holds no settings object");
      } else {
        settings(*c, d.settings);
      }
    }
    // Each entry of a list, counted for the problems it may have.
    auto entries = [&](const char* name, const char* entry, auto&& read) {
      if (auto l = list(j, name)) {
        what = entry;
        // Restarted for each list and raised after each entry, skipped ones included, so the
        // number in a message matches the entry's place in the file.
        index = 0;
        A::each(*l, [&](const V& e) {
          read(e);
          ++index;
        });
      }
    };
    entries("SUELO", "ground tile", [&](const V& e) { ground(e, d); });
    entries("NIVEL", "object", [&](const V& e) { object(e, d); });
    // Runs last because it works on the finished document, with both lists filled.
    bound_cells(d, problems);
    return d;
  }

  void settings(const V& c, LevelSettings& s) {
    what = "settings";
    index = -1;
    std::string fondo;
    if (A::field(c, "fondo")) {
      // The field test above and this count keep `fondo` unset when the key is absent or not a
      // text, while an empty text still counts as set.
      size_t before = problems.size();
      str(c, "fondo", fondo);
      if (problems.size() == before) s.fondo = fondo;
    }
    num(c, "cronometro", s.cronometro);
    pos(c, "jugador_x", s.jugador_x);
    pos(c, "jugador_y", s.jugador_y);
    num(c, "modo_noche", s.modo_noche);
    pos(c, "level_size", s.level_size);
    // The reach test looks at the absolute value, so 0 and -5 get this far; they are reported and
    // unset, and the scene keeps its own width.
    if (s.level_size && !(*s.level_size > 0)) {
      problems.push_back("settings: \"level_size\" is not a width");
      s.level_size.reset();
    }
    num(c, "apariencia", s.apariencia);
  }

  void ground(const V& e, LevelDoc& d) {
    if (!A::is_object(e)) {
      problems.push_back(where() + " is not an object; skipped");
      return;
    }
    GroundEntry g;
    bool near = pos(e, "x_pos", g.x_pos);
    // pos stands before `&& near` so that a bad x does not keep y from being read and reported.
    near = pos(e, "y_pos", g.y_pos) && near;
    // A bad subimagen is reported but does not drop the tile, which stays with frame 0.
    num(e, "subimagen", g.subimagen);
    if (near)
      d.ground.push_back(g);
    else
      problems.push_back(where() + " skipped");
  }

  void object(const V& e, LevelDoc& d) {
    if (!A::is_object(e)) {
      problems.push_back(where() + " is not an object; skipped");
      return;
    }
    PlacedObject o;
    bool near = true;
    // The table drives the reading: a row's member pointer says which field of `o` its key fills.
    // Text is tested first, and a row without it must have `num` set, since that pointer is then
    // used unchecked.
    for (const RecordKey& k : kRecordKeys) {
      if (!k.read) continue;
      if (k.text)
        str(e, k.key, o.*k.text);
      else if (k.position)
        near = pos(e, k.key, o.*k.num) && near;
      else
        num(e, k.key, o.*k.num);
    }
    // A coordinate out of reach thus yields two problems, the one from pos and this one naming the
    // dropped entry.
    if (near)
      d.objects.push_back(o);
    else
      problems.push_back(where() + " skipped");
  }
};

}  // namespace

LevelDoc level_from_json(const json& j, std::vector<std::string>& problems) {
  return Reader<Tree>{problems}.document(j);
}

std::optional<LevelDoc> read_level(const std::string& path, std::vector<std::string>* problems) {
  // Tested first so that a missing file returns quietly; read_level_text would print a line for
  // it.
  if (!pk::file_exists(path)) return std::nullopt;
  std::optional<std::string> text = read_level_text(path);
  if (!text) return std::nullopt;
  std::vector<std::string> own;
  // When the caller gives a list, `own` stays empty and the report at the end prints nothing, so
  // problems are told in one place.
  std::vector<std::string>& told = problems ? *problems : own;
  std::optional<LevelDoc> d;
  {
    // The parser owns what `root` refers to, so both live in this block; the LevelDoc holds copies
    // and outlasts them.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // The reader starts only after a complete parse, so a refused text has added nothing to `told`
    // before the full decoder takes its turn.
    if (parser.parse(*text).get(root) == simdjson::SUCCESS) d = Reader<Fast>{told}.document(root);
  }
  if (!d) {
    // Not a text the fast decoder takes: the full one reads it or says why not.
    std::optional<json> j = parse_level_text(path, *text);
    if (!j) return std::nullopt;
    d = level_from_json(*j, told);
  }
  report_level_problems(path, own);
  return d;
}

}  // namespace pelko
