#include "game/store.h"

#include <cstdio>

#include "engine/files.h"
#include "game/globals.h"

namespace pelko {

std::string store_path() { return global.directorio + "recursos2.ini"; }

bool store_write(std::initializer_list<std::pair<const char*, double>> keys) {
  return store_write(std::vector<std::pair<const char*, double>>(keys));
}

namespace {
// A failing store is reported once, not at every pickup; a write that works
// again lets the next failure be told.
bool failure_told = false;

bool store_failed(const char* why) {
  if (!failure_told)
    std::fprintf(
        stderr, "pelko: the resource store \"recursos2.ini\" %s (the counts go on in play)\n", why);
  failure_told = true;
  return false;
}
}  // namespace

bool store_write(const std::vector<std::pair<const char*, double>>& keys) {
  pk::Ini ini;
  // Never replace a store we could not read: the other counts would be lost.
  if (!ini.open(store_path())) return store_failed("could not be read; the change is not stored");
  for (const auto& [k, v] : keys) ini.write_real("Recursos", k, v);
  // In place at once; on the disk itself a moment later, off the game's frame.
  // A failed write has already said what went wrong and that the old store
  // is kept.
  if (!ini.close(pk::Durable::soon)) return false;
  failure_told = false;
  return true;
}

bool store_write(const std::string& key, double value) {
  return store_write({{key.c_str(), value}});
}

}  // namespace pelko
