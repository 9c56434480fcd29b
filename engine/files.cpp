#include "engine/files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pk {

namespace fs = std::filesystem;

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool file_delete(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

bool dir_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool dir_create(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  if (ec) std::fprintf(stderr, "pelko: cannot create the folder \"%s\": %s\n", path.c_str(),
                       ec.message().c_str());
  return !ec;
}

static bool wild_match(const char* p, const char* s) {
  if (!*p) return !*s;
  if (*p == '*') return wild_match(p + 1, s) || (*s && wild_match(p, s + 1));
  if (!*s) return false;
  return (*p == '?' || *p == *s) && wild_match(p + 1, s + 1);
}

std::vector<std::string> find_files(const std::string& dir, const std::string& pattern) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string n = it->path().filename().string();
    if (wild_match(pattern.c_str(), n.c_str())) out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool write_file_atomic(const std::string& path, const std::string& bytes) {
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "pelko: cannot write \"%s\": %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::fprintf(stderr, "pelko: cannot write \"%s\": %s; the old file is kept\n", path.c_str(),
                 std::strerror(errno));
    std::remove(tmp.c_str());
  }
  return ok;
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream ss;
  ss << f.rdbuf();
  if (f.bad()) return std::nullopt;
  return ss.str();
}

std::optional<std::vector<std::string>> read_lines(const std::string& path) {
  auto text = read_file(path);
  if (!text) return std::nullopt;
  std::vector<std::string> lines;
  if (text->empty()) return lines;
  size_t start = 0;
  while (true) {
    size_t p = text->find('\n', start);
    std::string line = text->substr(start, p == std::string::npos ? std::string::npos : p - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (p == std::string::npos) {
      if (!line.empty()) lines.push_back(line);
      break;
    }
    lines.push_back(line);
    start = p + 1;
  }
  return lines;
}

bool write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return write_file_atomic(path, out);
}

bool buffer_save_string(const std::string& path, const std::string& text) {
  std::string bytes = text;
  bytes.push_back('\0');
  return write_file_atomic(path, bytes);
}

std::optional<std::string> buffer_load_string(const std::string& path) {
  auto b = read_file(path);
  if (!b) return std::nullopt;
  size_t z = b->find('\0');
  if (z != std::string::npos) b->resize(z);
  return b;
}

// ---------------------------------------------------------------- INI

static std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool Ini::open(const std::string& path) {
  path_ = path;
  dirty_ = false;
  sections_.clear();
  auto lines = read_lines(path);
  if (!lines) return true;
  std::vector<std::pair<std::string, std::string>>* cur = nullptr;
  for (const std::string& raw : *lines) {
    std::string l = trim(raw);
    if (l.empty() || l[0] == ';' || l[0] == '#') continue;
    if (l.front() == '[' && l.back() == ']') {
      sections_.push_back({l.substr(1, l.size() - 2), {}});
      cur = &sections_.back().second;
      continue;
    }
    size_t eq = l.find('=');
    if (eq == std::string::npos || !cur) continue;
    std::string v = trim(l.substr(eq + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    cur->push_back({trim(l.substr(0, eq)), v});
  }
  return true;
}

std::string* Ini::find(const std::string& section, const std::string& key) {
  for (auto& [s, kv] : sections_)
    if (s == section)
      for (auto& [k, v] : kv)
        if (k == key) return &v;
  return nullptr;
}

const std::string* Ini::find(const std::string& section, const std::string& key) const {
  return const_cast<Ini*>(this)->find(section, key);
}

bool Ini::key_exists(const std::string& section, const std::string& key) const {
  return find(section, key) != nullptr;
}

double Ini::read_real(const std::string& section, const std::string& key, double def) const {
  const std::string* v = find(section, key);
  if (!v) return def;
  auto n = text_to_number(*v);
  return n ? *n : def;
}

std::string Ini::read_string(const std::string& section, const std::string& key,
                             const std::string& def) const {
  const std::string* v = find(section, key);
  return v ? *v : def;
}

void Ini::write_string(const std::string& section, const std::string& key, const std::string& v) {
  dirty_ = true;
  if (std::string* p = find(section, key)) {
    *p = v;
    return;
  }
  for (auto& [s, kv] : sections_)
    if (s == section) {
      kv.push_back({key, v});
      return;
    }
  sections_.push_back({section, {{key, v}}});
}

void Ini::write_real(const std::string& section, const std::string& key, double v) {
  write_string(section, key, number_to_text(v));
}

std::string Ini::text() const {
  std::string out;
  for (const auto& [s, kv] : sections_) {
    out += "[" + s + "]\n";
    for (const auto& [k, v] : kv) out += k + "=\"" + v + "\"\n";
  }
  return out;
}

bool Ini::close() {
  bool ok = true;
  if (dirty_ && !path_.empty()) ok = write_file_atomic(path_, text());
  dirty_ = false;
  return ok;
}

// ---------------------------------------------------------------- numbers

std::string number_to_text(double v) {
  if (!std::isfinite(v)) return "0";
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", (long long)v);
    return buf;
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  std::string s(buf, r.ptr);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::optional<double> text_to_number(const std::string& s) {
  std::string t = trim(s);
  if (t.empty()) return std::nullopt;
  const char* b = t.c_str();
  if (*b == '+') ++b;
  double v = 0;
  auto r = std::from_chars(b, t.c_str() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.c_str() + t.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

}  // namespace pk
