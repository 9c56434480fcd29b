/*
 * Keeps sprites and fonts by name and hands out pointers to them. A sprite may be stored before
 * its pictures are made; find_sprite makes them at the first lookup. For an unknown name sprite
 * gives a checker picture, while find_sprite and font return null.
 */
#include "engine/assets.h"

#include "engine/asset_sprites.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace pk {

Assets::Assets() {
  // A magenta-and-black checker, so a missing picture is plain to see.
  missing_ = std::make_unique<Sprite>();
  missing_->name = "missing";
  missing_->w = missing_->h = 16;
  Image img(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) img.at(x, y) = ((x / 4 + y / 4) & 1) ? 0xFFFF00FF : 0xFF000000;
  missing_->frames.push_back(img);
  missing_->build_masks();
}

const Sprite* Assets::find_sprite(std::string_view name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  Sprite* s = it->second.get();
  if (s->rows) make_pictures(*s);
  return s;
}

const Sprite* Assets::sprite(std::string_view name) const {
  if (const Sprite* s = find_sprite(name)) return s;
  // Shared by all Assets objects, so a missing name is reported once per run.
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second)
    std::fprintf(stderr, "pelko: no sprite named \"%.*s\"\n", int(name.size()), name.data());
  return missing_.get();
}

Sprite* Assets::add_sprite(Sprite s) {
  auto& slot = sprites_[s.name];
  if (slot) {
    *slot = std::move(s);  // keep the address: instances may point at it
    ++replaced_;
  } else {
    slot = std::make_unique<Sprite>(std::move(s));
  }
  return slot.get();
}

const Font* Assets::font(std::string_view name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second.get();
}

void Assets::add_font(const std::string& name, Font f) {
  f.build();
  // Unlike add_sprite, this makes a new object, so a font's address changes when its name is added
  // again.
  fonts_[name] = std::make_unique<Font>(std::move(f));
}

std::string find_assets_dir(const char* argv0) {
  namespace fs = std::filesystem;
  // A setting in the environment wins over the other places and is returned without a look at the
  // disk.
  if (const char* e = std::getenv("PELKO_ASSETS"); e && *e) return e;
  std::error_code ec;
  if (argv0) {
    fs::path p = fs::weakly_canonical(fs::path(argv0), ec).parent_path() / "assets";
    if (fs::is_directory(p / "sprites", ec)) return p.string();
  }
#ifdef PELKO_SOURCE_ASSETS
  return PELKO_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

}  // namespace pk
