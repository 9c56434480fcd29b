/*
 * Cuts asset text into lines and words, reads strict numbers and prints warnings for the format
 * readers. integer builds on number, and both return nothing for a bad word, leaving the report to
 * the caller. next_block and skip_block work on a list of lines: one finds a block's header, the
 * other gets past a block that failed.
 */
#include "engine/asset_text.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace pk::asset_text {

// Atomic, so that warnings from several threads are all counted.
static std::atomic<int> g_warnings{0};

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t p = text.find('\n', start);
    std::string l = text.substr(start, p == std::string::npos ? std::string::npos : p - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(std::move(l));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  // A newline at the end of the text leaves one empty piece that is no line.
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool is_blank(std::string_view line) {
  line = trim(line);
  return line.empty() || line.front() == '#';
}

std::optional<double> number(const std::string& w) {
  if (w.empty()) return std::nullopt;
  // Always the C locale: a decimal comma in the user's locale must not matter.
  static locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
  char* end = nullptr;
  errno = 0;
  double v = c ? strtod_l(w.c_str(), &end, c) : std::strtod(w.c_str(), &end);
  // Overflow sets errno ("1e999"), trailing characters leave `end` short ("12px" stops at the p),
  // and "inf" and "nan" fail isfinite.
  if (errno != 0 || end != w.c_str() + w.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> integer(const std::string& w) {
  auto v = number(w);
  // The limit of 1e9 keeps the cast within int. "1e3" passes as 1000, "2.5" does not.
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return std::nullopt;
  return int(*v);
}

void warn(const std::string& file, int line, const std::string& msg) {
  ++g_warnings;
  std::fprintf(stderr, "pelko: %s:%d: %s\n", file.c_str(), line, msg.c_str());
}

int warnings() { return g_warnings.load(); }

bool next_block(const std::vector<std::string>& lines, size_t& i, std::string_view keyword,
                const std::string& file) {
  for (; i < lines.size(); ++i) {
    if (is_blank(lines[i])) continue;
    auto w = words(lines[i]);
    // `i` stays on the header, for the caller to read.
    if (w[0] == keyword) return true;
    warn(file, int(i) + 1, "unknown keyword \"" + w[0] + "\"; line skipped");
  }
  return false;
}

size_t skip_block(const std::vector<std::string>& lines, size_t i, size_t start,
                  std::string_view keyword) {
  for (; i < lines.size(); ++i) {
    auto ws = words(lines[i]);
    if (ws.size() == 1 && ws[0] == "end") return i + 1;
    // `i` may still be on the failed block's own header, which must not pass for the next one.
    if (!ws.empty() && ws[0] == keyword && i != start) return i;
  }
  return i;
}

}  // namespace pk::asset_text
