#include <algorithm>
#include <filesystem>
#include <set>
#include <optional>

#include "engine/asset_sprites.h"
#include "engine/asset_text.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/music.h"
#include "engine/synth.h"

namespace pk {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxFileBytes = size_t(64) << 20;  // no art file comes near this

struct TextFile {
  std::string shown;  // the path below the assets folder, for messages
  std::shared_ptr<const std::string> text;
};

// Every *.txt below `dir/sub`, recursively, sorted by path.
std::vector<TextFile> read_folder(const fs::path& dir, const std::string& sub) {
  std::vector<TextFile> out;
  std::error_code ec;
  fs::path root = dir / sub;
  if (!fs::is_directory(root, ec)) return out;
  std::vector<fs::path> paths;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (it->is_regular_file(e2) && it->path().extension() == ".txt") paths.push_back(it->path());
  }
  if (ec) std::fprintf(stderr, "pelko: cannot list %s: %s\n", sub.c_str(), ec.message().c_str());
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    // The paths come from walking below `dir`: the part after it is the name.
    std::string shown = p.lexically_relative(dir).generic_string();
    if (shown.empty()) shown = p.filename().string();
    std::optional<std::string> text = read_file(p.string(), kMaxFileBytes);
    if (!text) {
      std::fprintf(stderr, "pelko: %s: cannot be read; skipped\n", shown.c_str());
      continue;
    }
    out.push_back({shown, std::make_shared<const std::string>(std::move(*text))});
  }
  return out;
}

}  // namespace

int Assets::load_dir(const std::string& dir_text, Mixer* mixer) {
  dir_ = dir_text;
  fs::path dir(dir_text);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::fprintf(stderr, "pelko: no assets folder at \"%s\"\n", dir_text.c_str());
    return 0;
  }
  auto sprite_files = read_folder(dir, "sprites");
  auto font_files = read_folder(dir, "fonts");
  auto sound_files = read_folder(dir, "sounds");
  auto music_files = read_folder(dir, "music");

  // Font files may hold their glyph sprites and palettes too.
  std::vector<TextFile*> art;
  for (auto& f : sprite_files) art.push_back(&f);
  for (auto& f : font_files) art.push_back(&f);

  Palettes palettes;
  for (const TextFile* f : art) read_palettes(*f->text, f->shown, palettes);
  // Many hands add art: a name given twice is worth a word (the later wins).
  std::set<std::string> seen;
  auto once = [&](const std::string& file, const std::string& what, const std::string& name) {
    if (!seen.insert(what + " " + name).second)
      std::fprintf(stderr, "pelko: %s: %s \"%s\" is defined again; this one is used\n", file.c_str(),
                   what.c_str(), name.c_str());
  };
  // The pictures are made when a sprite is first looked up: most of the art
  // is never shown in a run, and none of it before the first frame needs it.
  // Each file's text is kept by its sprites until the last of them is made.
  for (TextFile* f : art) {
    for (Sprite& s : read_sprites_later(f->text, f->shown, palettes)) {
      once(f->shown, "sprite", s.name);
      add_sprite(std::move(s));
    }
  }

  for (auto& f : font_files) {
    for (const FontDef& d : read_fonts(*f.text, f.shown)) {
      const Sprite* g = find_sprite(d.glyphs);
      if (!g) {
        asset_text::warn(f.shown, d.line, "font " + d.name + ": no sprite named \"" + d.glyphs + "\"; skipped");
        continue;
      }
      if (g->count() != int(d.chars.size())) {
        asset_text::warn(f.shown, d.line,
                         "font " + d.name + ": " + std::to_string(d.chars.size()) + " characters but " +
                             std::to_string(g->count()) + " glyphs; skipped");
        continue;
      }
      Font font;
      font.glyphs = g;
      font.chars = d.chars;
      font.proportional = d.proportional;
      font.spacing = d.spacing;
      font.space = d.space;
      add_font(d.name, std::move(font));
    }
  }

  for (auto& f : sound_files) {
    auto defs = read_sounds(*f.text, f.shown);
    for (const SoundDef& d : defs) once(f.shown, "sound", d.name);
    if (mixer)
      for (const SoundDef& d : defs) mixer->add(sound_on_demand(d));
  }
  for (auto& f : music_files) {
    auto defs = read_music(*f.text, f.shown);
    for (const MusicDef& d : defs) once(f.shown, "sound", d.name);
    if (mixer)
      for (const MusicDef& d : defs) mixer->add(music_on_demand(d));
  }
  return int(sprite_files.size() + font_files.size() + sound_files.size() + music_files.size());
}

}  // namespace pk
