// The INI reader (the store "recursos2.ini") and the settings reader
// ("Settings.dat") on any bytes: never a crash, and a file the game wrote
// back reads as what it wrote.
#include <cstdio>

#include "engine/files.h"
#include "fuzz/fuzz_support.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelko;
  std::string path = fuzz::input_file(data, size, "store.ini");
  pk::Ini ini;
  if (ini.open(path)) {
    // Rewriting keeps every value; a section with nothing in it may go, after
    // which the text stays as it is.
    const std::string once = ini.text();
    pk::Ini again;
    if (!again.open(fuzz::input_file(reinterpret_cast<const uint8_t*>(once.data()), once.size(),
                                     "again.ini")))
      fuzz::broken("a written store does not open");
    for (const char* key : {"madera", "piedra", "acero", "smile", "smiles_kill"}) {
      if (ini.key_exists("Recursos", key) != again.key_exists("Recursos", key))
        fuzz::broken("a key came or went in the rewrite");
      if (ini.read_string("Recursos", key, "-") != again.read_string("Recursos", key, "-"))
        fuzz::broken("a value changed in the rewrite");
    }
    const std::string twice = again.text();
    pk::Ini third;
    if (!third.open(fuzz::input_file(reinterpret_cast<const uint8_t*>(twice.data()),
                                     twice.size(), "third.ini")) ||
        third.text() != twice) {
      std::fprintf(stderr, "written:\n%s\nread back:\n%s\n", fuzz::shown(twice).c_str(),
                   fuzz::shown(third.text()).c_str());
      fuzz::broken("a rewritten store reads back different");
    }
  }
  // Settings keep six decimals: after one write, writing changes nothing.
  SettingsRead s = read_settings(path);
  std::string lines_path = path + ".dat";
  if (!write_settings(lines_path, s.settings)) fuzz::broken("the settings cannot be written");
  SettingsRead once = read_settings(lines_path);
  if (!once.replaced.empty()) fuzz::broken("written settings read back with defaults");
  if (!write_settings(lines_path, once.settings)) fuzz::broken("the settings cannot be written");
  if (read_settings(lines_path).settings.v != once.settings.v)
    fuzz::broken("written settings read back different");
  return 0;
}
