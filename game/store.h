// The resource store "recursos2.ini" (section "Recursos"). A change made
// between frames is written at once, one open-write-close. Changes made while
// a frame runs are gathered and written together as the frame ends, so a
// burst of them (a whole level of blocks paying their charge) costs one
// write, and the store on the disk is whole and current between frames.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

// The store's path in the working folder.
std::string store_path();
// Writes one key with its value. Between frames: false (and a message) when
// the write failed. During a frame the change waits for the frame's end
// (true); a failure then is told on standard error.
bool store_write(const std::string& key, double value);
// Writes several keys in one open and close.
bool store_write(std::initializer_list<std::pair<const char*, double>> keys);
bool store_write(const std::vector<std::pair<const char*, double>>& keys);

// The world calls these around every frame (see register_game).
void store_frame_begins();
void store_frame_ends();
// Writes what waits now; a reader of the file calls it first, so it reads
// what the game has stored.
bool store_settle();
// How many times the store file has been written since the program started.
uint64_t store_file_writes();

// The resource a creation charge found short, and the frame it happened: the
// resource display blinks that counter for a second so the player sees why
// the object did not appear.
struct ShortResource {
  const double* value = nullptr;
  uint64_t frame = 0;
};
inline ShortResource short_resource;
// Whether the counter of `value` is in the dark half of its blink at `frame`.
inline bool counter_blinked_out(const double* value, uint64_t frame) {
  if (value != short_resource.value || frame < short_resource.frame) return false;
  const uint64_t since = frame - short_resource.frame;
  return since < 60 && (since / 8) % 2 == 0;
}

}  // namespace pelko
