/*
 * Gives the block tests a world to run in, with simple kinds for the things blocks meet, the block
 * art and a scratch folder. read_art parses art text by itself, without calling the engine's
 * reader, and gathers faults in a list while it carries on. load_block_art puts those sprites into
 * the shared assets once per process. The BlockWorld constructor loads the art and registers kinds
 * before it opens the empty scene, and the destructor removes the folder.
 */
#include "support.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace pelko::test {

PK_DEFINE_KIND(test_player)
PK_DEFINE_KIND(stand_in)
PK_DEFINE_KIND(smile)
PK_DEFINE_KIND(piedra)
PK_DEFINE_KIND(hierro)
PK_DEFINE_KIND(enemyparent)
PK_DEFINE_KIND(holdparent)
PK_DEFINE_KIND(mushrooM1)
PK_DEFINE_KIND(rumbo_chase)
PK_DEFINE_KIND(rumbo_chase_boss)
PK_DEFINE_KIND(head)

void head::on_step() {
  // The target is held by id and looked up at this moment, so one that has gone is passed over.
  // Either way this instance lasts for a single step.
  if (pk::Instance* i = world->find(target)) i->user(1);
  destroy();
}

namespace {

// Drops a trailing carriage return, since callers compare lines with "end" and measure row widths
// exactly. A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// Takes RRGGBB or RRGGBBAA and gives AARRGGBB: ff000080 becomes 80FF0000. Each character is
// checked first because stoul alone would accept a prefix, as in "0x12ab", which also has six
// characters. On failure argb is left as it was.
bool parse_colour(const std::string& hex, uint32_t& argb) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  uint32_t v = uint32_t(std::stoul(hex, nullptr, 16));
  argb = hex.size() == 6 ? (0xFF000000u | v) : ((v & 0xFF) << 24) | (v >> 8);
  return true;
}

}  // namespace

ArtFolder read_art(const std::string& dir) {
  ArtFolder out;
  std::map<std::string, std::map<char, uint32_t>> palettes;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the order of sprites and errors the same on each
  // run.
  std::sort(files.begin(), files.end());
  // Palettes first: any file may use any palette.
  for (const auto& f : files) {
    auto L = lines_of(f.string());
    for (size_t i = 0; i < L.size(); ++i) {
      std::istringstream is(L[i]);
      std::string w, name;
      if (!(is >> w) || w != "palette") continue;
      is >> name;
      // Moves the outer index through the block, so palette lines are not looked at again as
      // headers.
      for (++i; i < L.size() && L[i] != "end"; ++i) {
        std::istringstream cs(L[i]);
        std::string ch, hex;
        uint32_t c = 0;
        if (!(cs >> ch >> hex) || ch.size() != 1 || !parse_colour(hex, c))
          out.errors.push_back(f.filename().string() + ": bad palette line \"" + L[i] + "\"");
        else
          palettes[name][ch[0]] = c;
      }
    }
  }
  for (const auto& f : files) {
    auto L = lines_of(f.string());
    std::string fn = f.filename().string();
    for (size_t i = 0; i < L.size(); ++i) {
      std::istringstream is(L[i]);
      std::string w;
      if (!(is >> w) || w != "sprite") continue;
      pk::Sprite s;
      is >> s.name >> s.w >> s.h;
      bool has_box = false;
      pk::IBox box;
      for (std::string opt; is >> opt;) {
        if (opt == "origin")
          is >> s.xorig >> s.yorig;
        else if (opt == "precise")
          s.precise = true;
        else if (opt == "box")
          has_box = bool(is >> box.left >> box.top >> box.right >> box.bottom);
        else
          out.errors.push_back(fn + ": " + s.name + ": unknown option " + opt);
      }
      std::map<char, uint32_t> cols;
      for (++i; i < L.size() && L[i] != "end"; ++i) {
        std::istringstream ls(L[i]);
        std::string a, b;
        ls >> a;
        if (a.empty() || a[0] == '#') continue;
        if (a == "use") {
          ls >> b;
          // insert keeps a letter that is already present, so an earlier palette or colour line
          // wins, while a colour line after the use overwrites. count is asked first because
          // palettes[b] would create the missing entry.
          if (!palettes.count(b))
            out.errors.push_back(fn + ": " + s.name + ": no palette " + b);
          else
            cols.insert(palettes[b].begin(), palettes[b].end());
        } else if (a == "frame") {
          pk::Image img(s.w, s.h);
          for (int r = 0; r < s.h; ++r) {
            ++i;
            // The whole line is measured, blanks included. A wrong row ends the frame early, and
            // the frame is still added with the rows read so far.
            if (i >= L.size() || int(L[i].size()) != s.w) {
              out.errors.push_back(fn + ": " + s.name + ": frame row " + std::to_string(r) +
                                   " is not " + std::to_string(s.w) + " wide");
              break;
            }
            for (int c = 0; c < s.w; ++c) {
              char ch = L[i][size_t(c)];
              if (ch == '.') continue;
              if (!cols.count(ch)) {
                out.errors.push_back(fn + ": " + s.name + ": unknown colour '" + ch + "'");
                continue;
              }
              img.at(c, r) = cols[ch];
            }
          }
          s.frames.push_back(img);
        } else if (a.size() == 1 && (ls >> b)) {
          // After a bad colour the letter is still defined, as 0, so rows that use it do not each
          // add an unknown colour error.
          uint32_t c = 0;
          if (!parse_colour(b, c)) out.errors.push_back(fn + ": " + s.name + ": bad colour " + b);
          cols[a[0]] = c;
        } else {
          out.errors.push_back(fn + ": " + s.name + ": cannot read \"" + L[i] + "\"");
        }
      }
      if (s.frames.empty()) out.errors.push_back(fn + ": " + s.name + ": no frames");
      s.build_masks();
      // Has to follow build_masks, so that the given box has the last word.
      if (has_box) s.box = box;
      out.sprites.push_back(std::move(s));
    }
  }
  return out;
}

std::set<std::string> read_sound_names(const std::string& file) {
  std::set<std::string> out;
  for (const std::string& l : lines_of(file)) {
    std::istringstream is(l);
    std::string w, n;
    if (is >> w >> n && w == "sound") out.insert(n);
  }
  return out;
}

void load_block_art() {
  static bool done = false;
  if (done) return;
  done = true;
  // A name the shared assets already have keeps its sprite; the one read here is dropped.
  for (pk::Sprite& s : read_art(std::string(PELKO_SOURCE_ASSETS_DIR) + "/sprites/blocks").sprites)
    if (!shared_assets().find_sprite(s.name)) shared_assets().add_sprite(std::move(s));
}

void test_player::on_create() { mask_index = world->assets.sprite("spr_block_mask"); }
int test_player::count(int n) const { return int(std::count(calls.begin(), calls.end(), n)); }

void stand_in::on_create() { mask_index = world->assets.sprite("spr_block_mask"); }

BlockWorld::BlockWorld() {
  load_block_art();
  auto& r = pk::KindRegistry::get();
  for (const pk::KindDesc* k :
       {&smile::desc(), &piedra::desc(), &hierro::desc(), &enemyparent::desc(), &holdparent::desc(),
        &mushrooM1::desc(), &rumbo_chase::desc(), &rumbo_chase_boss::desc()})
    r.add(*k);
  // Counts the worlds made in this process, so two alive together get separate folders.
  static int n = 0;
  dir = std::filesystem::temp_directory_path() /
        ("pelko_blocks_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
  std::filesystem::create_directories(dir);
  global.directorio = dir.string() + "/";
  empty_scene();
}

BlockWorld::~BlockWorld() {
  // Passing an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

int BlockWorld::count(const char* kind) const {
  // An unregistered name counts as 0, just like a kind with no instances, so a zero does not prove
  // that the name is right.
  const pk::KindDesc* k = pk::KindRegistry::get().by_name(kind);
  return k ? world.count(*k) : 0;
}

test_player* BlockWorld::make_player(double x, double y) { return world.create<test_player>(x, y); }

}  // namespace pelko::test
