// "Settings.dat": the display settings and the key map, 13 lines of numbers
// in the working folder. Read at game start, written back at game end.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace pelko {

struct Settings {
  static constexpr int kLines = 13;
  // In file order: fullscreen, filter, vsync, lanzar_agarrar, saltar,
  // saltar_spin, pause, jugador, arriba, abajo, izquierda, derecha, w_scale.
  std::array<double, kLines> v{0, 1, 0, 37, 38, 40, 32, 0, 87, 83, 65, 68, 1};
  static const std::array<const char*, kLines>& names();
};

// What reading the record found.
struct SettingsRead {
  Settings settings;
  bool found = false;         // the file existed and could be read
  std::vector<int> replaced;  // 1-based lines that took their default
};

// Lines that are missing or not numbers take their default; a key code must be
// a whole number from 0 to 255 and the character 0 to 3, or it takes its
// default too. One line on standard error names the replaced lines.
SettingsRead read_settings(const std::string& path);
// The 13 lines, "\n" between them and none after the last, replaced atomically.
bool write_settings(const std::string& path, const Settings& s);
std::vector<std::string> settings_lines(const Settings& s);

// Copies between the record and the controller's fields and the globals.
class persistent;
void apply_settings(const Settings& s, persistent& p);
Settings current_settings(const persistent& p);

}  // namespace pelko
