// Sprites, fonts and sounds by name. Art and sound are text files under
// assets/ turned into pictures and samples at start-up.
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/image.h"

namespace pk {

class Mixer;

class Assets {
 public:
  Assets();
  // Unknown names give a visible placeholder (and one warning), never null.
  const Sprite* sprite(std::string_view name) const;
  const Sprite* find_sprite(std::string_view name) const;  // null when unknown
  Sprite* add_sprite(Sprite s);
  // Counts the sprites given new contents in place (in any bank): the boxes
  // of instances showing them may have changed.
  static uint64_t sprites_replaced() { return replaced_.load(std::memory_order_relaxed); }
  const Font* font(std::string_view name) const;  // null when unknown
  void add_font(const std::string& name, Font f);
  size_t sprite_count() const { return sprites_.size(); }

  // Loads every sprite, font, sound and music file under `dir`; problems are
  // reported on standard error and skipped. Returns the number of files read.
  int load_dir(const std::string& dir, Mixer* audio);
  // The folder the art came from ("" before load_dir): shipped levels live there too.
  const std::string& dir() const { return dir_; }

 private:
  // Looked up by name whenever an instance is made, so hashed.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::unique_ptr<Sprite>, NameHash, std::equal_to<>> sprites_;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
  std::unique_ptr<Sprite> missing_;
  std::string dir_;
  static inline std::atomic<uint64_t> replaced_{0};
};

// The assets folder: $PELKO_ASSETS, else beside the executable, else the
// source tree the binary was built from.
std::string find_assets_dir(const char* argv0);

}  // namespace pk
