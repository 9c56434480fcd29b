/*
 * Turns script text into checked events filed by frame number, then replays one frame's events
 * into an Input. load reads the file and hands it to parse, which splits each line into words and
 * keeps only those that pass valid. apply leans on that check: it indexes the words directly and
 * ignores what to_num returns. Parsing adds to the events already held, so scripts parsed one
 * after another are merged.
 */
#include "engine/input_script.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/files.h"

namespace pk {

// The whole word must be one finite number: "12x" stops short of the end and fails, as do an empty
// word and "inf".
static bool to_num(const std::string& s, double& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

static bool pad_button(const std::string& n, PadButton& b) {
  for (int i = 0; i < int(PadButton::count); ++i)
    if (n == Input::pad_button_name(PadButton(i))) {
      b = PadButton(i);
      return true;
    }
  return false;
}

// Frames are whole numbers from 0 on; the bound keeps the conversion exact.
static bool whole_frame(double v) {
  return std::isfinite(v) && v >= 0 && v <= 9007199254740992.0 && std::floor(v) == v;
}

// Checks an event's words; true when it is well formed.
static bool valid(const std::vector<std::string>& w) {
  double v = 0;
  PadButton b = PadButton::face1;
  if (w.empty()) return false;
  const std::string& k = w[0];
  if (k == "key") return w.size() == 3 && (w[1] == "down" || w[1] == "up") && to_num(w[2], v) && v >= 0 && v < 256;
  if (k == "pointer") return w.size() == 3 && to_num(w[1], v) && to_num(w[2], v);
  if (k == "button") return w.size() == 2 && (w[1] == "down" || w[1] == "up");
  if (k == "pad") {
    if (w.size() == 2) return w[1] == "connect";
    if (w.size() == 4 && w[1] == "button") return pad_button(w[2], b) && (w[3] == "down" || w[3] == "up");
    if (w.size() == 4 && w[1] == "axis") return (w[2] == "leftx" || w[2] == "lefty") && to_num(w[3], v);
    return false;
  }
  if (k == "text") return w.size() == 2;
  if (k == "quit") return w.size() == 1;
  return false;
}

bool InputScript::load(const std::string& path, std::string* err) {
  std::optional<std::string> text = read_file(path);
  if (!text) {
    if (err) *err = "cannot read the input script \"" + path + "\"";
    return false;
  }
  return parse(*text, path);
}

bool InputScript::parse(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string body = line;
    // "text" keeps the rest of its line as typed, '#' included.
    std::istringstream ws(body);
    std::string fr, kind;
    if (!(ws >> fr) || fr[0] == '#') continue;
    ws >> kind;
    std::vector<std::string> words;
    if (kind == "text") {
      std::string rest;
      std::getline(ws, rest);
      // Only the single separating space goes; further leading spaces belong to the text.
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      words = {"text", rest};
    } else {
      // "5 key down 65 # jump" leaves the words key, down and 65.
      auto hash = body.find('#');
      if (hash != std::string::npos) body = body.substr(0, hash);
      std::istringstream ws2(body);
      std::string w;
      ws2 >> w;  // the frame
      while (ws2 >> w) words.push_back(w);
    }
    double fv;
    // The frame test must come before the cast to uint64_t below, which is undefined for negative
    // or too large values. A bad line turns the result false, yet the good lines around it stay
    // loaded.
    if (!to_num(fr, fv) || !whole_frame(fv) || !valid(words)) {
      std::fprintf(stderr, "pelko: %s:%d: cannot read \"%s\"; line skipped\n", name.c_str(), n,
                   line.c_str());
      ok = false;
      continue;
    }
    // Events of one frame keep their script order, and apply runs them in it.
    events_[uint64_t(fv)].push_back({words, n});
  }
  return ok;
}

size_t InputScript::size() const {
  size_t n = 0;
  for (const auto& [f, v] : events_) n += v.size();
  return n;
}

// A frame without events returns true. "quit" only changes the result, so later events of the same
// frame are still applied.
bool InputScript::apply(uint64_t frame, Input& input, double scale) const {
  auto it = events_.find(frame);
  if (it == events_.end()) return true;
  bool go_on = true;
  for (const ScriptEvent& e : it->second) {
    const auto& w = e.words;
    double a = 0, b = 0;
    if (w[0] == "key") {
      to_num(w[2], a);
      input.raw_key(int(a), w[1] == "down");
    } else if (w[0] == "pointer") {
      to_num(w[1], a);
      to_num(w[2], b);
      // With scale 2, "pointer 10 20" passes 10, 20 and then 20, 40.
      input.raw_pointer(a, b, a * scale, b * scale);
    } else if (w[0] == "button") {
      input.raw_button(w[1] == "down");
    } else if (w[0] == "pad") {
      if (w[1] == "connect") {
        input.pad_connect(true);
      } else if (w[1] == "button") {
        PadButton pb = PadButton::face1;
        pad_button(w[2], pb);
        input.raw_pad_button(pb, w[3] == "down");
      } else {
        to_num(w[3], a);
        // valid admits only leftx and lefty, so whatever is not lefty is axis 0.
        input.raw_pad_axis(w[2] == "lefty" ? 1 : 0, a);
      }
    } else if (w[0] == "text") {
      input.raw_text(w[1]);
    } else if (w[0] == "quit") {
      go_on = false;
    }
  }
  return go_on;
}

}  // namespace pk
