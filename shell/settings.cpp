/*
 * Moves thirteen numbers between a text file, a Settings record and the live state, which is split
 * between the controller's display fields and the globals. Reading judges each line by itself, so
 * a damaged line costs only its own value. Position is the sole link between a value and its
 * meaning: names, acceptable, apply_settings and current_settings must keep the same order.
 */
#include "shell/settings.h"

#include <cmath>
#include <cstdio>

#include "engine/files.h"
#include "game/globals.h"
#include "shell/persistent.h"

namespace pelko {

const std::array<const char*, Settings::kLines>& Settings::names() {
  static const std::array<const char*, kLines> n{
      "fullscreen", "filter", "vsync", "lanzar_agarrar", "saltar",  "saltar_spin", "pause",
      "jugador",    "arriba", "abajo", "izquierda",      "derecha", "w_scale"};
  return n;
}

static bool whole_in(double v, double lo, double hi) {
  return v >= lo && v <= hi && v == std::floor(v);
}

// Lines whose value must name a key or a character to be usable at all.
static bool acceptable(int line, double v) {
  switch (line) {
    case 3:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:  // the key map
      return whole_in(v, 0, 255);
    case 7:  // jugador
      return whole_in(v, 0, 3);
    default:
      return true;
  }
}

SettingsRead read_settings(const std::string& path) {
  SettingsRead r;
  if (!pk::file_exists(path)) return r;  // no record yet: the defaults, quietly
  auto lines = pk::read_lines(path);
  if (!lines) {
    std::fprintf(stderr, "pelko: cannot read \"%s\"; the default settings are used\n",
                 path.c_str());
    return r;
  }
  // Set only once the lines are in hand; an unreadable file therefore returns found = false, just
  // as an absent one does.
  r.found = true;
  const Settings defaults;
  for (int i = 0; i < Settings::kLines; ++i) {
    std::optional<double> n;
    // A short file leaves n empty for its missing lines, and lines past the thirteenth are
    // ignored.
    if (size_t(i) < lines->size()) n = pk::text_to_number((*lines)[size_t(i)]);
    // The finite test matters for lines that acceptable passes unseen, such as w_scale.
    if (n && std::isfinite(*n) && acceptable(i, *n)) {
      r.settings.v[size_t(i)] = *n;
    } else {
      r.settings.v[size_t(i)] = defaults.v[size_t(i)];
      r.replaced.push_back(i + 1);
    }
  }
  if (!r.replaced.empty()) {
    std::string list;
    for (int l : r.replaced) {
      if (!list.empty()) list += ", ";
      list += std::to_string(l) + " (" + Settings::names()[size_t(l - 1)] + ")";
    }
    std::fprintf(stderr, "pelko: \"%s\": line%s %s missing or unusable; the default%s used\n",
                 path.c_str(), r.replaced.size() > 1 ? "s" : "", list.c_str(),
                 r.replaced.size() > 1 ? "s are" : " is");
  }
  return r;
}

std::vector<std::string> settings_lines(const Settings& s) {
  std::vector<std::string> out;
  for (double v : s.v) out.push_back(pk::number_to_text(v));
  return out;
}

bool write_settings(const std::string& path, const Settings& s) {
  return pk::write_lines(path, settings_lines(s));
}

void apply_settings(const Settings& s, persistent& p) {
  p.fullscreen = s.v[0];
  p.filter = s.v[1];
  p.vsync = s.v[2];
  Globals& g = global;
  g.lanzar_agarrar = s.v[3];
  g.saltar = s.v[4];
  g.saltar_spin = s.v[5];
  g.pause = s.v[6];
  g.jugador = s.v[7];
  g.arriba = s.v[8];
  g.abajo = s.v[9];
  g.izquierda = s.v[10];
  g.derecha = s.v[11];
  g.w_scale = s.v[12];
}

Settings current_settings(const persistent& p) {
  const Globals& g = global;
  Settings s;
  s.v = {p.fullscreen, p.filter, p.vsync, g.lanzar_agarrar, g.saltar,  g.saltar_spin, g.pause,
         g.jugador,    g.arriba, g.abajo, g.izquierda,      g.derecha, g.w_scale};
  return s;
}

}  // namespace pelko
