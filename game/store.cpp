#include "game/store.h"

#include <cstdio>

#include "engine/files.h"
#include "game/globals.h"

namespace pelko {

std::string store_path() { return global.directorio + "recursos2.ini"; }

bool store_write(std::initializer_list<std::pair<const char*, double>> keys) {
  return store_write(std::vector<std::pair<const char*, double>>(keys));
}

bool store_write(const std::vector<std::pair<const char*, double>>& keys) {
  pk::Ini ini;
  if (!ini.open(store_path())) {
    // Never replace a store we could not read: the other counts would be lost.
    std::fprintf(stderr,
                 "pelko: the resource store \"recursos2.ini\" could not be read; "
                 "the change is not stored\n");
    return false;
  }
  for (const auto& [k, v] : keys) ini.write_real("Recursos", k, v);
  // In place at once; on the disk itself a moment later, off the game's frame.
  // A failed write has already said what went wrong and that the old store
  // is kept: once is enough.
  return ini.close(pk::Durable::soon);
}

bool store_write(const std::string& key, double value) {
  return store_write({{key.c_str(), value}});
}

}  // namespace pelko
