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
uint64_t file_writes = 0;

bool store_failed(const char* why) {
  if (!failure_told)
    std::fprintf(
        stderr, "pelko: the resource store \"recursos2.ini\" %s (the counts go on in play)\n", why);
  failure_told = true;
  return false;
}

// The changes of the running frame, each key once with its latest value, in
// the order they were first made; and the store they belong to (the working
// folder may change within a frame).
bool in_frame = false;
std::string waiting_path;
std::vector<std::pair<std::string, double>> waiting;

bool write_keys(const std::string& path, const std::vector<std::pair<std::string, double>>& keys) {
  pk::Ini ini;
  // Never replace a store we could not read: the other counts would be lost.
  if (!ini.open(path)) return store_failed("could not be read; the change is not stored");
  for (const auto& [k, v] : keys) ini.write_real("Recursos", k, v);
  // In place at once; on the disk itself a moment later, off the game's frame.
  // A failed write has already said what went wrong and that the old store
  // is kept.
  ++file_writes;
  if (!ini.close(pk::Durable::soon)) return false;
  failure_told = false;
  return true;
}
}  // namespace

bool store_settle() {
  if (waiting.empty()) return true;
  std::vector<std::pair<std::string, double>> keys;
  keys.swap(waiting);
  return write_keys(waiting_path, keys);
}

bool store_write(const std::vector<std::pair<const char*, double>>& keys) {
  const std::string path = store_path();
  if (!in_frame) {
    store_settle();
    std::vector<std::pair<std::string, double>> now;
    for (const auto& [k, v] : keys) now.emplace_back(k, v);
    return write_keys(path, now);
  }
  if (!waiting.empty() && path != waiting_path) store_settle();
  waiting_path = path;
  for (const auto& [k, v] : keys) {
    bool found = false;
    for (auto& w : waiting)
      if (w.first == k) {
        w.second = v;
        found = true;
        break;
      }
    if (!found) waiting.emplace_back(k, v);
  }
  return true;
}

bool store_write(const std::string& key, double value) {
  return store_write({{key.c_str(), value}});
}

void store_frame_begins() { in_frame = true; }

void store_frame_ends() {
  in_frame = false;
  store_settle();
}

uint64_t store_file_writes() { return file_writes; }

}  // namespace pelko
