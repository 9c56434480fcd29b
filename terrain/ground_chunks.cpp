#include "terrain/ground_chunks.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/image.h"
#include "engine/world.h"
#include "terrain/ground.h"

namespace pelko {

namespace {

constexpr int kChunk = 128;          // scene pixels a side
constexpr uint64_t kUnusedPasses = 120;  // a chunk not drawn this long is let go

struct Rect {
  long l = 0, t = 0, r = 0, b = 0;  // [l, r) x [t, b)
  bool meets(const Rect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

// A tile as it is drawn: its frame and where the frame's top-left lands.
struct Shown {
  int id = 0;
  const pk::Image* img = nullptr;
  uint64_t serial = 0;
  long x = 0, y = 0;
  Rect rect() const { return {x, y, x + img->w, y + img->h}; }
  bool same(const Shown& o) const {
    return id == o.id && img == o.img && serial == o.serial && x == o.x && y == o.y;
  }
};

struct Key {
  long cx, cy;
  const pk::Sprite* sheet;
  bool operator==(const Key& o) const { return cx == o.cx && cy == o.cy && sheet == o.sheet; }
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    return std::hash<long>()(k.cx * 73856093L ^ k.cy * 19349663L) ^ std::hash<const void*>()(k.sheet);
  }
};

// A band of whole rows of a chunk's picture: bands wholly opaque are copied
// when drawn plainly, the others blended, as their tiles would be.
struct Band {
  pk::Sprite picture;  // one frame, its origin at its top-left
  long y = 0;          // its first row below the chunk's top
};

struct Chunk {
  std::vector<Shown> made;  // what the picture shows, by id
  std::vector<Band> bands;  // the picture, top to bottom
  long x = 0, y = 0;        // where the picture's top-left lies in the scene
  uint64_t used = 0;        // the last pass it was drawn in
  uint64_t drawn_pass = 0;
  // This pass:
  std::vector<Shown> seen, hidden;  // drawn tiles in the view, and outside it
  std::vector<size_t> seen_at;      // the places of the seen ones in the pass
  size_t first = 0, last = 0;       // their places in the draw pass
  bool whole = false;               // drawn as one picture
};

enum Role : uint8_t { kSelf, kLead, kCovered, kOutside };

struct Cache {
  bool on = true;
  const pk::World* world = nullptr;
  uint64_t pass = 0;
  std::unordered_map<Key, Chunk, KeyHash> chunks;
  std::vector<uint8_t> role;      // by place in the draw pass
  std::vector<Chunk*> chunk_of;   // by place in the draw pass
  size_t cursor = 0;
  std::unordered_map<uint64_t, bool> clean;  // by image serial: alpha only 0 or 255
  uint64_t last_serial = 0;                  // the last one asked about
  bool last_clean = false;
  ChunkCounts counts;
  // Kept from pass to pass for their room only.
  struct Other {
    size_t at;
    bool bounded;
    Rect r;
  };
  std::vector<Other> others;
  std::vector<Chunk*> touched;
};

Cache& cache() {
  static Cache c;
  return c;
}

bool clear_or_opaque(Cache& c, const pk::Image& img) {
  // Neighbouring tiles mostly show the same frame.
  if (img.serial == c.last_serial && c.last_serial != 0) return c.last_clean;
  auto [it, added] = c.clean.try_emplace(img.serial, false);
  if (added) {
    size_t n = size_t(img.w) * size_t(img.h);
    it->second = img.px.size() >= n && std::all_of(img.px.begin(), img.px.begin() + ptrdiff_t(n), [](uint32_t p) {
                   uint32_t a = p >> 24;
                   return a == 0 || a == 0xFF;
                 });
  }
  c.last_serial = img.serial;
  return c.last_clean = it->second;
}

// The frame Draw would pick for `frame`.
const pk::Image* frame_of(const pk::Sprite* s, double frame) {
  if (!s || s->frames.empty()) return nullptr;
  long n = long(s->frames.size());
  if (frame >= 0 && frame < double(n)) return &s->frames[size_t(frame)];
  if (!std::isfinite(frame)) frame = 0;
  long f = long(std::fmod(std::floor(frame), double(n)));
  if (f < 0) f += n;
  return &s->frames[size_t(f)];
}

// The chunk cell a scene coordinate lies in.
long cell_of(long v) {
  long q = v / kChunk;
  return q * kChunk > v ? q - 1 : q;
}

bool whole(double v) { return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9; }

// The tile as a plain copy of its frame, or false when it is drawn otherwise.
bool plain(Cache& c, const pk::Instance& t, Shown& out) {
  const pk::Sprite* s = t.sprite_index;
  if (!(t.image_alpha >= 1) || t.image_xscale != 1 || t.image_yscale != 1 || t.image_angle != 0 ||
      !whole(t.x) || !whole(t.y))
    return false;
  const pk::Image* img = frame_of(s, t.image_index);
  if (!img || img->w <= 0 || img->h <= 0 || !clear_or_opaque(c, *img)) return false;
  out = {t.id, img, img->serial, long(t.x) - s->xorig, long(t.y) - s->yorig};
  return true;
}

// Where an instance's scene drawing may land, or false when it may land
// anywhere (a drawing of its own whose reach its kind does not promise).
bool reach(const pk::Instance& i, Rect& out) {
  const pk::KindDesc& k = i.kind();
  // A tile that is not drawn plainly still draws only its sprite.
  bool own = k.has(pk::h_draw) && &k != &ground::desc();
  if (own && k.draw_reach < 0) return false;
  const pk::Sprite* s = i.sprite_index;
  if (!s || s->frames.empty()) {
    if (own) return false;
    out = {0, 0, 0, 0};  // draws nothing
    return true;
  }
  double x = i.x, y = i.y;
  if (!own && i.image_xscale == 1 && i.image_yscale == 1 && i.image_angle == 0 && whole(x) && whole(y)) {
    // Drawn at whole pixels as it stands: exactly its frame's place.
    const pk::Image* img = frame_of(s, i.image_index);
    long l = long(x) - s->xorig, t = long(y) - s->yorig;
    out = {l, t, l + (img ? img->w : 0), t + (img ? img->h : 0)};
    return true;
  }
  auto [l, t, r, b, valid] = pk::sprite_extent(i);
  double m = (own ? k.draw_reach : 0) + 2;  // and the rounding to whole pixels
  if (!std::isfinite(l) || !std::isfinite(r) || !std::isfinite(t) || !std::isfinite(b) ||
      std::fabs(l) > 1e9 || std::fabs(r) > 1e9 || std::fabs(t) > 1e9 || std::fabs(b) > 1e9)
    return false;
  out = {long(std::floor(l - m)), long(std::floor(t - m)), long(std::ceil(r + m)) + 1,
         long(std::ceil(b + m)) + 1};
  return true;
}

void forget(pk::World& w, Chunk& ch) {
  for (Band& b : ch.bands) w.gfx.forget(b.picture.frames[0]);
  ch.bands.clear();
}

// Puts the chunk's picture together from the tiles drawn of it this pass;
// false (and no picture) when two of them overlap.
bool compose(Cache& c, pk::World& w, Chunk& ch) {
  forget(w, ch);
  ch.made = ch.seen;
  ch.made.insert(ch.made.end(), ch.hidden.begin(), ch.hidden.end());
  std::sort(ch.made.begin(), ch.made.end(), [](const Shown& a, const Shown& b) { return a.id < b.id; });
  Rect all = ch.made[0].rect();
  for (size_t i = 0; i < ch.made.size(); ++i) {
    Rect r = ch.made[i].rect();
    all = {std::min(all.l, r.l), std::min(all.t, r.t), std::max(all.r, r.r), std::max(all.b, r.b)};
    for (size_t j = 0; j < i; ++j)
      if (r.meets(ch.made[j].rect())) {
        ch.made.clear();
        return false;
      }
  }
  pk::Image img(int(all.r - all.l), int(all.b - all.t), 0);
  for (const Shown& s : ch.made)
    for (int yy = 0; yy < s.img->h; ++yy)
      std::copy_n(s.img->px.begin() + ptrdiff_t(yy) * s.img->w, s.img->w,
                  img.px.begin() + ptrdiff_t(s.y - all.t + yy) * img.w + (s.x - all.l));
  ch.x = all.l;
  ch.y = all.t;
  auto opaque_row = [&](int y) {
    const uint32_t* p = img.px.data() + ptrdiff_t(y) * img.w;
    return std::all_of(p, p + img.w, [](uint32_t v) { return (v >> 24) == 0xFF; });
  };
  for (int y0 = 0; y0 < img.h;) {
    bool opaque = opaque_row(y0);
    int y1 = y0 + 1;
    while (y1 < img.h && opaque_row(y1) == opaque) ++y1;
    Band b;
    b.y = y0;
    b.picture.name = "ground chunk";
    b.picture.w = img.w;
    b.picture.h = y1 - y0;
    pk::Image part(img.w, y1 - y0);
    std::copy(img.px.begin() + ptrdiff_t(y0) * img.w, img.px.begin() + ptrdiff_t(y1) * img.w, part.px.begin());
    b.picture.frames.push_back(std::move(part));
    ch.bands.push_back(std::move(b));
    y0 = y1;
  }
  ++c.counts.composed;
  return true;
}

// Whether the picture shows exactly the tiles drawn of it in the view.
bool current(const Chunk& ch, const Rect& view) {
  if (ch.bands.empty()) return false;
  size_t in_view = 0;
  for (const Shown& m : ch.made)
    if (m.rect().meets(view)) ++in_view;
  if (in_view != ch.seen.size()) return false;
  for (const Shown& s : ch.seen) {
    auto it = std::lower_bound(ch.made.begin(), ch.made.end(), s.id,
                               [](const Shown& m, int id) { return m.id < id; });
    if (it == ch.made.end() || !it->same(s) || !it->rect().meets(view)) return false;
  }
  return true;
}

void plan(Cache& c, pk::World& w) {
  const std::vector<pk::Instance*>& pass = w.draw_pass();
  c.pass = w.draw_pass_number();
  c.cursor = 0;
  c.role.assign(pass.size(), kSelf);
  c.chunk_of.assign(pass.size(), nullptr);
  for (auto& [key, ch] : c.chunks) {
    ch.seen.clear();
    ch.seen_at.clear();
    ch.hidden.clear();
    ch.whole = false;
  }
  long ox = long(std::floor(w.camera.x)), oy = long(std::floor(w.camera.y));
  Rect view{ox, oy, ox + w.gfx.scene_w(), oy + w.gfx.scene_h()};
  // Everything else the pass draws, with where it may land.
  using Other = Cache::Other;
  std::vector<Other>& others = c.others;
  std::vector<Chunk*>& touched = c.touched;
  others.clear();
  touched.clear();
  // Tiles next to each other in the pass mostly lie in one chunk.
  Key last_key{0, 0, nullptr};
  Chunk* last_chunk = nullptr;
  for (size_t k = 0; k < pass.size(); ++k) {
    pk::Instance* i = pass[k];
    if (!i->active() || !i->visible) continue;
    Shown s;
    if (&i->kind() == &ground::desc() && plain(c, *i, s)) {
      Rect r = s.rect();
      Key key{cell_of(s.x), cell_of(s.y), i->sprite_index};
      if (!last_chunk || !(key == last_key)) {
        last_chunk = &c.chunks[key];
        last_key = key;
      }
      Chunk& ch = *last_chunk;
      if (ch.seen.empty() && ch.hidden.empty()) touched.push_back(&ch);
      c.chunk_of[k] = &ch;
      if (!r.meets(view)) {
        ch.hidden.push_back(s);
        c.role[k] = kOutside;
        continue;
      }
      if (ch.seen.empty()) ch.first = k;
      ch.last = k;
      ch.seen.push_back(s);
      ch.seen_at.push_back(k);
      others.push_back({k, true, r});
      continue;
    }
    Other o{k, false, {}};
    o.bounded = reach(*i, o.r);
    others.push_back(o);
  }
  for (Chunk* ch : touched) {
    if (ch->seen.empty()) continue;
    Rect area = ch->seen[0].rect();
    for (const Shown& s : ch->seen) {
      Rect r = s.rect();
      area = {std::min(area.l, r.l), std::min(area.t, r.t), std::max(area.r, r.r), std::max(area.b, r.b)};
    }
    // What is drawn between the chunk's first and last tile must keep off it.
    bool clear = true;
    auto from = std::upper_bound(others.begin(), others.end(), ch->first,
                                 [](size_t at, const Other& o) { return at < o.at; });
    // Only a tile drawn after it changes places with it.
    auto near_later = [&](const Other& o) {
      if (!o.bounded) return true;
      if (!o.r.meets(area)) return false;
      for (size_t j = 0; j < ch->seen.size(); ++j)
        if (ch->seen_at[j] > o.at && o.r.meets(ch->seen[j].rect())) return true;
      return false;
    };
    for (auto it = from; clear && it != others.end() && it->at < ch->last; ++it)
      if (c.chunk_of[it->at] != ch && near_later(*it)) clear = false;
    if (clear && !current(*ch, view)) clear = compose(c, w, *ch);
    if (!clear) {
      ++c.counts.fallbacks;
      continue;
    }
    ch->whole = true;
    ch->used = c.pass;
  }
  for (size_t k = 0; k < pass.size(); ++k) {
    Chunk* ch = c.chunk_of[k];
    if (!ch || c.role[k] == kOutside) continue;
    c.role[k] = !ch->whole ? kSelf : k == ch->first ? kLead : kCovered;
  }
  for (auto it = c.chunks.begin(); it != c.chunks.end();) {
    if (c.pass - it->second.used > kUnusedPasses && it->second.seen.empty()) {
      forget(w, it->second);
      it = c.chunks.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

bool draw_in_chunk(pk::Instance& tile) {
  if (!tile.world) return false;
  pk::World& w = *tile.world;
  const std::vector<pk::Instance*>& pass = w.draw_pass();
  if (pass.empty() || w.draw.target() != pk::Target::Scene) return false;
  Cache& c = cache();
  if (!c.on) return false;
  if (c.world != &w) {
    // Another world: its pictures belong to another drawing surface.
    c.chunks.clear();
    c.world = &w;
    c.pass = 0;
  }
  if (c.pass != w.draw_pass_number()) plan(c, w);
  // The tiles draw in the order of the pass: find this one from the last.
  size_t k = c.cursor;
  while (k < pass.size() && pass[k] != &tile) ++k;
  if (k == pass.size()) return false;
  c.cursor = k + 1;
  Chunk* ch = c.chunk_of[k];
  switch (c.role[k]) {
    case kOutside:
      return true;  // lands wholly outside the view: nothing to draw
    case kLead:
      for (const Band& b : ch->bands)
        w.draw.sprite_ext(&b.picture, 0, double(ch->x), double(ch->y + b.y), 1, 1, 0, tile.image_blend, 1);
      ch->drawn_pass = c.pass;
      ++c.counts.drawn;
      ++c.counts.tiles;
      return true;
    case kCovered:
      if (ch->drawn_pass != c.pass) return false;  // its first tile did not draw after all
      ++c.counts.tiles;
      return true;
    default:
      return false;
  }
}

ChunkCounts chunk_counts() { return cache().counts; }

void use_ground_chunks(bool on) { cache().on = on; }

}  // namespace pelko
