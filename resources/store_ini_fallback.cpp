// A plain INI reader and writer for the resource store, used only while the
// engine's own file support is absent from the build: every definition here is
// weak, so the engine's implementation replaces it wherever it is linked.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/files.h"

#define PK_WEAK __attribute__((weak))

namespace pk {

namespace {
std::string trim(const std::string& s) {
  // The file is read in binary, so CRLF lines still end in "\r", which counts as blank here. For "
  // a b ", a is 1 and b is 3, which keeps 3 characters.
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
// Whole values lose their decimal point, so 3.0 becomes "3"; fractions keep six significant
// digits, so 0.123456789 becomes "0.123457".
std::string num(double v) {
  char buf[64];
  if (v == double(static_cast<long long>(v)) && v > -1e15 && v < 1e15)
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  else
    std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}
}  // namespace

PK_WEAK bool Ini::open(const std::string& path) {
  path_ = path;
  dirty_ = false;
  sections_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // a missing file opens empty
  std::string line;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      // A lone "[" fails here, since its last character is the opening bracket, so the length
      // passed to substr() below cannot go under zero.
      if (line.back() != ']') return false;
      sections_.push_back({trim(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    // Only the first "=" splits, so "a=b=c" is key "a" with value "b=c". A key ahead of the first
    // section header fails the whole read.
    auto eq = line.find('=');
    if (eq == std::string::npos || sections_.empty()) return false;
    sections_.back().second.push_back({trim(line.substr(0, eq)), trim(line.substr(eq + 1))});
  }
  return !in.bad();
}

// The first match in file order wins, so of two equal keys the earlier one is both read and
// overwritten. The pointer leads into sections_ and may dangle once a key or section is added.
PK_WEAK std::string* Ini::find(const std::string& section, const std::string& key) {
  for (auto& [name, keys] : sections_)
    if (name == section)
      for (auto& [k, v] : keys)
        if (k == key) return &v;
  return nullptr;
}

PK_WEAK const std::string* Ini::find(const std::string& section, const std::string& key) const {
  return const_cast<Ini*>(this)->find(section, key);
}

PK_WEAK bool Ini::key_exists(const std::string& section, const std::string& key) const {
  return find(section, key) != nullptr;
}

PK_WEAK double Ini::read_real(const std::string& section, const std::string& key,
                              double def) const {
  const std::string* v = find(section, key);
  if (!v) return def;
  std::istringstream is(*v);
  is.imbue(std::locale::classic());
  double d = 0;
  // The value need only begin with a number: "12 px" reads as 12, while "px" gives def.
  return (is >> d) ? d : def;
}

PK_WEAK std::string Ini::read_string(const std::string& section, const std::string& key,
                                     const std::string& def) const {
  const std::string* v = find(section, key);
  return v ? *v : def;
}

PK_WEAK void Ini::write_string(const std::string& section, const std::string& key,
                               const std::string& v) {
  dirty_ = true;
  if (std::string* s = find(section, key)) {
    *s = v;
    return;
  }
  for (auto& [name, keys] : sections_)
    if (name == section) {
      keys.push_back({key, v});
      return;
    }
  sections_.push_back({section, {{key, v}}});
}

PK_WEAK void Ini::write_real(const std::string& section, const std::string& key, double v) {
  write_string(section, key, num(v));
}

PK_WEAK std::string Ini::text() const {
  std::string out;
  for (const auto& [name, keys] : sections_) {
    out += "[" + name + "]\n";
    for (const auto& [k, v] : keys) out += k + "=" + v + "\n";
  }
  return out;
}

PK_WEAK bool Ini::close() {
  if (!dirty_) return true;
  dirty_ = false;
  // The old file stays in place until the new text has been written and closed without error; only
  // then does the rename replace it.
  std::string tmp = path_ + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  std::string t = text();
  bool ok = std::fwrite(t.data(), 1, t.size(), f) == t.size();
  // Each call stands before "&& ok", so the file is flushed and closed even after a failed write.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace pk
