/*
 * Turns the text of sprite and font files into palettes, sprites and font definitions. walk splits
 * the text into line views and hands the blocks of the wanted kind to a parser, which moves the
 * shared line index past the block whether it succeeds or fails. Palettes must be read before
 * sprites, since `use` looks them up while a sprite is parsed. Sprite parsing checks the rows and
 * notes where they start; make_pictures later turns those offsets into pixels without checking
 * again.
 */
#include "engine/asset_sprites.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/asset_text.h"

namespace pk {

using namespace asset_text;

namespace {

using Lines = std::vector<std::string_view>;

// The longest of these words has seven letters, and may_be_keyword relies on that: is_header_line
// would miss a longer one.
bool is_header_word(std::string_view w) { return w == "palette" || w == "sprite" || w == "font"; }

bool is_header(const std::vector<std::string>& w) { return !w.empty() && is_header_word(w[0]); }

// The first word of a line, and whether another follows, without making
// strings: block ends and headers are looked for on every row of the art.
struct Head {
  std::string_view first;
  bool more = false;
};
Head head_of(std::string_view line) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  size_t i = 0;
  while (i < line.size() && space(line[i])) ++i;
  size_t j = i;
  while (j < line.size() && !space(line[j])) ++j;
  Head h{line.substr(i, j - i)};
  for (size_t k = j; k < line.size(); ++k)
    if (!space(line[k])) h.more = true;
  return h;
}
// Most lines asked about are rows of art: one long word, told apart from the
// keywords by their first characters alone.
bool may_be_keyword(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  // Stops at the eighth character, so a very wide row costs no more than a short one. "palette"
  // gives j - i = 7 and passes; a longer word gives 8 and fails.
  size_t j = i;
  while (j < line.size() && j - i <= 7 && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
  return j - i <= 7 && j > i;
}
bool is_end_line(std::string_view line) {
  if (!may_be_keyword(line)) return false;
  Head h = head_of(line);
  return h.first == "end" && !h.more;
}
bool is_header_line(std::string_view line) {
  return may_be_keyword(line) && is_header_word(head_of(line).first);
}

// The lines of a text as split_lines gives them, but as views into it.
Lines split_views(std::string_view text) {
  Lines out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t p = text.find('\n', start);
    std::string_view l = text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    out.push_back(l);
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  // A newline at the end leaves one empty piece that is no line: "a\nb\n" splits into "a", "b" and
  // "". Blank lines before it stay.
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Moves `i` past the block that starts at `i`: after its `end`, or onto the
// next block header when the end is missing.
void skip_block(const Lines& lines, size_t& i) {
  // Starts after the header line, which is_header_line would match, leaving `i` where it was.
  for (++i; i < lines.size(); ++i) {
    if (is_end_line(lines[i])) {
      ++i;
      return;
    }
    if (is_header_line(lines[i])) return;
  }
}

// Eight hex digits fill the 32 bits exactly. Six get full alpha: FF8000 becomes 0xFFFF8000. With
// eight the alpha comes last and moves to the top: FF800080 becomes 0x80FF8000. Another length or
// a non-hex character gives nothing.
std::optional<uint32_t> parse_colour(const std::string& hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  uint32_t v = 0;
  for (char c : hex) {
    int d = (c >= '0' && c <= '9') ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (d < 0) return std::nullopt;
    v = v * 16 + uint32_t(d);
  }
  if (hex.size() == 6) return 0xFF000000u | v;
  return (v >> 8) | ((v & 0xFFu) << 24);  // RRGGBBAA -> AARRGGBB
}

// A colour line "c RRGGBB[AA]" into `pal`; false (with a message) when bad.
bool colour_line(const std::vector<std::string>& w, Palette& pal, std::string& err) {
  if (w.size() != 2) {
    err = "a colour line is a character and RRGGBB or RRGGBBAA";
    return false;
  }
  if (w[0] == ".") {
    err = "'.' is always transparent and cannot be given a colour";
    return false;
  }
  auto c = parse_colour(w[1]);
  if (!c) {
    err = "bad colour \"" + w[1] + "\" (RRGGBB or RRGGBBAA)";
    return false;
  }
  pal[w[0][0]] = *c;
  return true;
}

// What a block parser works on. It is passed by value, but `i` refers to walk's own index, so
// moving it moves the walk. `lines` is a local of walk, so a Block must not outlive the callback.
struct Block {
  const Lines& lines;
  const std::string& file;
  size_t& i;
  std::string what;  // "sprite NAME", for messages
  size_t start = i;
  // Reports the fault and moves past the rest of the block: after its `end`,
  // or onto the next header when the end is missing.
  bool fail(size_t at, const std::string& msg) {
    warn(file, int(at) + 1, what + ": " + msg + "; skipped");
    // Goes at least one line past the header, or walk would meet the same block again without end.
    // If the parser stopped on the next header, that header is found at once and its block can
    // still load.
    for (i = std::max(i, start + 1); i < lines.size(); ++i) {
      if (is_end_line(lines[i])) {
        ++i;
        break;
      }
      if (is_header_line(lines[i])) break;
    }
    return false;
  }
};

// Gathers the colours in a local palette and stores it at `end`, so a bad block leaves `out` as it
// was. A second palette of the same name replaces the first whole.
bool parse_palette(Block b, Palettes& out) {
  auto head = words(b.lines[b.i]);
  size_t start = b.i;
  if (head.size() != 2) return b.fail(start, "expected \"palette NAME\"");
  Palette pal;
  for (++b.i; b.i < b.lines.size(); ++b.i) {
    std::string_view l = b.lines[b.i];
    if (is_blank(l)) continue;
    auto w = words(l);
    if (w.size() == 1 && w[0] == "end") {
      ++b.i;
      out[head[1]] = std::move(pal);
      return true;
    }
    if (is_header(w)) return b.fail(start, "missing end");
    std::string err;
    // Must come before colour_line, which looks at the first character alone: "ab FF0000" would
    // otherwise colour 'a'.
    if (w[0].size() != 1) return b.fail(b.i, "unknown keyword \"" + w[0] + "\"");
    if (!colour_line(w, pal, err)) return b.fail(b.i, err);
  }
  return b.fail(start, "missing end");
}

// Where the frames of each sprite of one file start (the line of each
// `frame`), so that a later sprite can take them `like` that one.
using FrameLines = std::map<std::string, std::pair<std::vector<size_t>, std::pair<int, int>>, std::less<>>;

// Checks the `h` rows of `w` characters after the line `frame_line` against
// the colours of `pal` ('.' is always known); a message in `err` when the
// rows do not fit. The picture itself is made later, by make_pictures.
bool check_frame(const Lines& lines, size_t frame_line, int w, int h, const Palette& pal, size_t& at,
                 std::string& err) {
  bool known[256] = {};
  known[uint8_t('.')] = true;
  for (const auto& [c, v] : pal) known[uint8_t(c)] = true;
  at = frame_line;
  for (int y = 0; y < h; ++y) {
    ++at;
    std::string_view row = at < lines.size() ? trim(lines[at]) : std::string_view{};
    // A keyword in place of a row means rows are missing, so the message names the `frame` line. A
    // row reading "end" or "frame" counts as the keyword even when the sprite is that wide.
    if (at >= lines.size() || row == "frame" || row == "end") {
      at = frame_line;
      err = "frame has " + std::to_string(y) + " rows, expected " + std::to_string(h);
      return false;
    }
    if (int(row.size()) != w) {
      err = "row has " + std::to_string(row.size()) + " characters, expected " + std::to_string(w);
      return false;
    }
    for (char c : row)
      if (!known[uint8_t(c)]) {
        err = std::string("unknown palette character '") + c + "'";
        return false;
      }
  }
  return true;
}

// Reads the header with its options, which may come in any order, then the body, and returns a
// sprite that has its rows but no pictures. Faults go through `bad`, which moves the index past
// the block and returns nothing.
std::optional<Sprite> parse_sprite(Block b, const Palettes& pals, FrameLines& frame_lines,
                                   const std::shared_ptr<const std::string>& text) {
  size_t start = b.i;
  auto head = words(b.lines[b.i]);
  auto bad = [&](size_t at, const std::string& m) -> std::optional<Sprite> {
    b.fail(at, m);
    return std::nullopt;
  };
  if (head.size() < 4) return bad(start, "expected \"sprite NAME W H\"");
  Sprite s;
  s.name = head[1];
  auto w = integer(head[2]), h = integer(head[3]);
  if (!w || !h) return bad(start, "bad size \"" + head[2] + " " + head[3] + "\"");
  if (*w < 1 || *h < 1 || *w > kMaxSpriteSide || *h > kMaxSpriteSide)
    return bad(start, "size " + head[2] + " x " + head[3] + " out of range (1 to 4096)");
  s.w = *w;
  s.h = *h;
  std::optional<IBox> given_box;
  std::string like;
  for (size_t k = 4; k < head.size();) {
    const std::string& key = head[k];
    if (key == "like") {
      // The frames of an earlier sprite of this file, in this sprite's colours.
      if (k + 1 >= head.size()) return bad(start, "like needs the name of a sprite above");
      like = head[k + 1];
      // The map holds sprites of this text that were read without a fault, so one further down or
      // one that was skipped is not found.
      auto it = frame_lines.find(like);
      if (it == frame_lines.end()) return bad(start, "like \"" + like + "\": no such sprite above in this file");
      if (it->second.second != std::pair{s.w, s.h}) return bad(start, "like \"" + like + "\": another size");
      k += 2;
    } else if (key == "precise") {
      s.precise = true;
      ++k;
    } else if (key == "origin") {
      // In "sprite ship 16 16 origin 8 8" k is 4 and head.size() is 7, so k + 2 = 6 is still a
      // word.
      if (k + 2 >= head.size()) return bad(start, "origin needs OX OY");
      auto ox = integer(head[k + 1]), oy = integer(head[k + 2]);
      if (!ox || !oy || std::abs(*ox) > kMaxSpriteSide || std::abs(*oy) > kMaxSpriteSide)
        return bad(start, "bad origin \"" + head[k + 1] + " " + head[k + 2] + "\"");
      s.xorig = *ox;
      s.yorig = *oy;
      k += 3;
    } else if (key == "box") {
      if (k + 4 >= head.size()) return bad(start, "box needs L T R B");
      int v[4];
      for (int j = 0; j < 4; ++j) {
        auto n = integer(head[k + 1 + size_t(j)]);
        if (!n || std::abs(*n) > kMaxSpriteSide) return bad(start, "bad box number \"" + head[k + 1 + size_t(j)] + "\"");
        v[j] = *n;
      }
      if (v[2] < v[0] || v[3] < v[1]) return bad(start, "box right/bottom before left/top");
      given_box = IBox{v[0], v[1], v[2], v[3]};
      k += 5;
    } else {
      return bad(start, "unknown option \"" + key + "\"");
    }
  }
  Palette pal;
  std::vector<size_t> mine;  // the lines of this sprite's frames
  for (++b.i; b.i < b.lines.size(); ++b.i) {
    std::string_view l = b.lines[b.i];
    if (is_blank(l)) continue;
    auto ws = words(l);
    if (ws.size() == 1 && ws[0] == "end") {
      size_t end_line = b.i;
      const std::vector<size_t>& used = like.empty() ? mine : frame_lines.find(like)->second.first;
      if (!like.empty()) {
        // The borrowed rows were checked against the other sprite's colours, not these. The check
        // waits for `end` because this sprite's palette is not complete before it.
        for (size_t fl : used) {
          size_t at;
          std::string err;
          if (!check_frame(b.lines, fl, s.w, s.h, pal, at, err)) return bad(at, err + " (like " + like + ")");
        }
      }
      b.i = end_line + 1;
      if (used.empty()) return bad(start, "no frames");
      auto rows = std::make_shared<SpriteRows>();
      rows->text = text;
      // The views in b.lines point into *text, so subtracting the two starts gives the offset of
      // the row. This needs walk to run over the same string that is passed in as `text`.
      for (size_t fl : used) rows->first_rows.push_back(size_t(b.lines[fl + 1].data() - text->data()));
      // The palette as it stands at `end` paints all the frames, even those above a late `use`.
      // Colours are added or replaced but not removed, so characters checked earlier stay known.
      rows->palette = pal;
      rows->box = given_box;
      s.rows = std::move(rows);
      // Stored for borrowed frames too, so a sprite made `like` another can itself be named by
      // `like`.
      frame_lines[s.name] = {used, {s.w, s.h}};
      return s;
    }
    if (is_header(ws)) return bad(start, "missing end");
    if (ws[0] == "use") {
      if (ws.size() != 2) return bad(b.i, "expected \"use PALETTE\"");
      auto it = pals.find(ws[1]);
      if (it == pals.end()) return bad(b.i, "unknown palette \"" + ws[1] + "\"");
      // Merges into the colours so far, the later one winning, so a colour line after `use` can
      // change one colour for this sprite alone.
      for (auto& [c, v] : it->second) pal[c] = v;
      continue;
    }
    if (ws[0] == "frame") {
      if (ws.size() != 1) return bad(b.i, "\"frame\" stands alone on its line");
      if (!like.empty()) return bad(b.i, "a sprite made like another has no frames of its own");
      if (int(mine.size()) >= kMaxSpriteFrames) return bad(b.i, "more than 512 frames");
      size_t at;
      std::string err;
      if (!check_frame(b.lines, b.i, s.w, s.h, pal, at, err)) return bad(at, err);
      mine.push_back(b.i);
      // check_frame left `at` on the last row, and the loop steps past it. With `frame` at index
      // 10 and h = 16, `at` is 26 and reading goes on at 27.
      b.i = at;
      continue;
    }
    // The h rows of the frame are already taken, so a line that gets this far is one too many. A
    // colour line after the first frame ends here too.
    if (!mine.empty()) return bad(b.i, "frame has too many rows, expected " + std::to_string(s.h));
    if (ws[0].size() != 1) return bad(b.i, "unknown keyword \"" + ws[0] + "\"");
    std::string err;
    if (!colour_line(ws, pal, err)) return bad(b.i, err);
  }
  return bad(start, "missing end");
}

// Takes the name of the glyphs sprite without looking it up. Assets::load_dir does that once the
// sprites are in, and uses `line` for its own messages.
std::optional<FontDef> parse_font(Block b) {
  size_t start = b.i;
  auto head = words(b.lines[b.i]);
  auto bad = [&](size_t at, const std::string& m) -> std::optional<FontDef> {
    b.fail(at, m);
    return std::nullopt;
  };
  if (head.size() != 2) return bad(start, "expected \"font NAME\"");
  FontDef f;
  f.name = head[1];
  f.line = int(start) + 1;
  for (++b.i; b.i < b.lines.size(); ++b.i) {
    std::string_view l = b.lines[b.i];
    if (is_blank(l)) continue;
    auto w = words(l);
    if (w.size() == 1 && w[0] == "end") {
      ++b.i;
      if (f.glyphs.empty()) return bad(start, "no glyphs sprite");
      if (f.chars.empty()) return bad(start, "no chars");
      return f;
    }
    if (is_header(w)) return bad(start, "missing end");
    // Must come before the two-word test below, as the characters may have spaces between them.
    if (w[0] == "chars") {
      // The rest of the line, exactly: the characters may include '#'.
      std::string_view rest = trim(l);
      rest.remove_prefix(5);
      if (rest.empty() || (rest.front() != ' ' && rest.front() != '\t')) return bad(b.i, "chars needs its characters");
      // Blanks at the ends go and those inside stay: "chars  A B" gives 'A', a space and 'B'.
      f.chars = std::string(trim(rest));
      continue;
    }
    if (w.size() != 2) return bad(b.i, "expected \"" + w[0] + " VALUE\"");
    if (w[0] == "glyphs") {
      f.glyphs = w[1];
    } else if (w[0] == "width") {
      if (w[1] != "proportional" && w[1] != "fixed") return bad(b.i, "width is proportional or fixed");
      f.proportional = w[1] == "proportional";
    } else if (w[0] == "spacing" || w[0] == "space") {
      auto n = integer(w[1]);
      if (!n || *n < 0 || *n > 64) return bad(b.i, "bad " + w[0] + " \"" + w[1] + "\"");
      (w[0] == "spacing" ? f.spacing : f.space) = *n;
    } else {
      return bad(b.i, "unknown keyword \"" + w[0] + "\"");
    }
  }
  return bad(start, "missing end");
}

enum class Want { palettes, sprites, fonts };

// Walks the blocks of one file, reading the wanted kind and passing over the
// others (their own pass reports their faults).
template <class F>
void walk(std::string_view text, const std::string& file, Want want, F&& on_block) {
  Lines lines = split_views(text);
  size_t i = 0;
  // Each turn has to move `i` forward: by one line, through skip_block, or through the parser,
  // which ends past `end` or calls fail.
  while (i < lines.size()) {
    if (is_blank(lines[i])) {
      ++i;
      continue;
    }
    auto w = words(lines[i]);
    // Any word but palette and sprite becomes `fonts` here, so the value means nothing until
    // is_header has been tested.
    Want kind = w[0] == "palette" ? Want::palettes : w[0] == "sprite" ? Want::sprites : Want::fonts;
    if (!is_header(w)) {
      // Stray lines are reported once, by the sprite pass.
      if (want == Want::sprites) warn(file, int(i) + 1, "unknown keyword \"" + w[0] + "\"; line skipped");
      ++i;
      continue;
    }
    if (kind != want) {
      skip_block(lines, i);
      continue;
    }
    std::string what = w[0] + (w.size() > 1 ? " " + w[1] : std::string());
    on_block(Block{lines, file, i, what, i});
  }
}

}  // namespace

void read_palettes(const std::string& text, const std::string& file, Palettes& out) {
  walk(text, file, Want::palettes, [&](Block b) { parse_palette(b, out); });
}

std::vector<Sprite> read_sprites_later(std::shared_ptr<const std::string> text, const std::string& file,
                                       const Palettes& palettes) {
  std::vector<Sprite> out;
  // Made anew for each call, since the line indexes in it have a meaning for this text alone.
  FrameLines frame_lines;
  walk(*text, file, Want::sprites, [&](Block b) {
    if (auto s = parse_sprite(b, palettes, frame_lines, text)) out.push_back(std::move(*s));
  });
  return out;
}

std::vector<Sprite> read_sprites(const std::string& text, const std::string& file,
                                 const Palettes& palettes) {
  std::vector<Sprite> out = read_sprites_later(std::make_shared<const std::string>(text), file, palettes);
  for (Sprite& s : out) make_pictures(s);
  return out;
}

void make_pictures(Sprite& s) {
  if (!s.rows) return;
  // The local pointer holds the text until the pictures are done, and the emptied s.rows makes a
  // second call return at once.
  std::shared_ptr<const SpriteRows> rows = std::move(s.rows);
  s.rows.reset();
  uint32_t colour[256] = {};
  for (const auto& [c, v] : rows->palette) colour[uint8_t(c)] = v;
  colour[uint8_t('.')] = 0;
  std::string_view text = *rows->text;
  s.frames.clear();
  s.frames.reserve(rows->first_rows.size());
  for (size_t at : rows->first_rows) {
    Image img(s.w, s.h);
    uint32_t* px = img.px.data();
    for (int y = 0; y < s.h; ++y) {
      // The rows were checked when the text was read: each has w known characters.
      size_t nl = text.find('\n', at);
      std::string_view line = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
      std::string_view row = trim(line);
      for (int x = 0; x < s.w; ++x) px[x] = colour[uint8_t(row[size_t(x)])];
      px += s.w;
      // If the text ends without a newline after the last row, nl is npos and this wraps to 0, but
      // then no row is left to read from there.
      at = nl + 1;
    }
    s.frames.push_back(std::move(img));
  }
  s.build_masks();
  // Comes after build_masks so that a box given in the header has the last word.
  if (rows->box) s.box = *rows->box;
}

std::vector<FontDef> read_fonts(const std::string& text, const std::string& file) {
  std::vector<FontDef> out;
  walk(text, file, Want::fonts, [&](Block b) {
    if (auto f = parse_font(b)) out.push_back(std::move(*f));
  });
  return out;
}

}  // namespace pk
