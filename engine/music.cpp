/*
 * Turns a text score into 16-bit samples. read_music() walks the lines block by block: a line of
 * notes or a play is appended to whichever track or pattern was opened last, and a block with an
 * error is warned about and left out whole. The score keeps time in whole ticks, which become
 * samples only when a sound is built. music_on_demand() works out the length at once and leaves
 * the samples to render_music(); both size the sound with music_samples(), so the promised length
 * and the rendered one agree.
 */
#include "engine/music.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/asset_text.h"

namespace pk {

using namespace asset_text;

namespace {

constexpr double kMaxSeconds = 300;
constexpr size_t kMaxNotes = 100000;  // per track or pattern
constexpr size_t kMaxTracks = 8;

// Ticks of a length word: "4" a quarter, "8." a dotted eighth.
int length_ticks(const std::string& w) {
  bool dotted = !w.empty() && w.back() == '.';
  auto d = integer(dotted ? w.substr(0, w.size() - 1) : w);
  // The length must divide the 192 ticks of a whole note exactly: "4" gives 48 and "3" gives 64,
  // while "5" is refused. Zero stands for a bad length.
  if (!d || *d < 1 || *d > 64 || kTicksPerWhole % *d) return 0;
  int t = kTicksPerWhole / *d;
  if (dotted) {
    // A dot adds half, which must be whole ticks: "8." is 24 + 12 = 36, but "64" is 3 ticks and
    // cannot be dotted.
    if (t % 2) return 0;
    t += t / 2;
  }
  return t;
}

}  // namespace

double note_freq(const std::string& n) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (n.size() < 2 || n[0] < 'A' || n[0] > 'G') return 0;
  int semi = base[n[0] - 'A'];
  size_t k = 1;
  if (n[k] == '#') {
    ++semi;
    ++k;
  } else if (n[k] == 'b') {
    --semi;
    ++k;
  }
  if (k + 1 != n.size() || n[k] < '0' || n[k] > '8') return 0;
  // Counts semitones so that A4 is (4 + 1) * 12 + 9 = 69. A flat or sharp may cross the octave:
  // "Cb4" is 60 - 1 = 59, the same pitch as "B3".
  int midi = (n[k] - '0' + 1) * 12 + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

long MusicTrack::ticks() const {
  long t = 0;
  for (auto& n : notes) t += n.ticks;
  return t;
}

long MusicDef::ticks() const {
  long t = 0;
  for (auto& tr : tracks) t = std::max(t, tr.ticks());
  return t;
}

double MusicDef::seconds() const {
  // A whole note is 4 beats, so at tempo 120 its 192 ticks last 192 * 4 * 60 / (120 * 192) = 2
  // seconds.
  return double(ticks()) * 4 * 60 / (tempo * kTicksPerWhole);
}

std::vector<MusicDef> read_music(const std::string& text, const std::string& file) {
  std::vector<MusicDef> out;
  auto lines = split_lines(text);
  size_t i = 0;
  while (next_block(lines, i, "music", file)) {
    auto w = words(lines[i]);
    size_t start = i;
    MusicDef def;
    def.line = int(i) + 1;
    def.name = w.size() > 1 ? w[1] : "";
    std::map<std::string, std::vector<MusicNote>> patterns;
    // Where notes go now. Map entries stay put as patterns are added, and the pointer is taken
    // afresh after each push into def.tracks, which may move the older tracks.
    std::vector<MusicNote>* target = nullptr;
    std::string err;
    size_t err_line = start;
    bool ended = false;
    if (w.size() != 2) err = "expected \"music NAME\"";
    auto append = [&](const std::vector<MusicNote>& src, int times) {
      for (int r = 0; r < times && err.empty(); ++r) {
        if (target->size() + src.size() > kMaxNotes) err = "too many notes";
        else target->insert(target->end(), src.begin(), src.end());
      }
    };
    for (++i; i < lines.size() && err.empty(); ++i) {
      if (is_blank(lines[i])) continue;
      auto ws = words(lines[i]);
      err_line = i;
      const std::string& key = ws[0];
      if (key == "end" && ws.size() == 1) {
        ended = true;
        ++i;
        break;
      }
      if (key == "music") {
        err = "missing end";
        err_line = start;
        break;
      }
      if (key == "tempo") {
        auto t = ws.size() == 2 ? number(ws[1]) : std::nullopt;
        if (!t || *t < 20 || *t > 400) err = "tempo is a number of beats per minute from 20 to 400";
        else def.tempo = *t;
      } else if (key == "pattern") {
        // A name used again starts over empty; what was already played from it stays, since play
        // copies the notes.
        if (ws.size() != 2) err = "expected \"pattern NAME\"";
        else target = &(patterns[ws[1]] = {});
      } else if (key == "track") {
        if (def.tracks.size() >= kMaxTracks) {
          err = "more than 8 tracks";
          continue;
        }
        MusicTrack tr;
        if (ws.size() < 2) {
          err = "track needs a wave";
          continue;
        }
        static const std::map<std::string, Wave> waves = {{"square", Wave::square},
            {"triangle", Wave::triangle}, {"sine", Wave::sine}, {"saw", Wave::saw},
            {"noise", Wave::noise}};
        auto wv = waves.find(ws[1]);
        if (wv == waves.end()) {
          err = "unknown wave \"" + ws[1] + "\"";
          continue;
        }
        tr.wave = wv->second;
        for (size_t k = 2; k < ws.size() && err.empty();) {
          // Reads the value j words after the option at k, so k moves on only when all of the
          // option's values are read. A failure sets err, and whatever is returned is dropped with
          // the block.
          auto num = [&](size_t j, double lo, double hi) -> double {
            auto v = k + j < ws.size() ? number(ws[k + j]) : std::nullopt;
            if (!v || *v < lo || *v > hi) err = "bad value for " + ws[k];
            return v ? *v : 0;
          };
          if (ws[k] == "duty") {
            tr.duty = num(1, 0.01, 0.99);
            k += 2;
          } else if (ws[k] == "volume") {
            tr.volume = num(1, 0, 1);
            k += 2;
          } else if (ws[k] == "env") {
            tr.attack = num(1, 0, 10);
            tr.decay = num(2, 0, 10);
            tr.sustain = num(3, 0, 1);
            tr.release = num(4, 0, 10);
            k += 5;
          } else {
            err = "unknown track option \"" + ws[k] + "\"";
          }
        }
        def.tracks.push_back(std::move(tr));
        target = &def.tracks.back().notes;
      } else if (key == "play") {
        auto times = ws.size() == 3 ? integer(ws[2]) : std::optional<int>(1);
        if (ws.size() < 2 || ws.size() > 3 || !times || *times < 1 || *times > 1000) {
          err = "expected \"play PATTERN [TIMES]\"";
        } else if (!target) {
          err = "play before any track or pattern";
        } else {
          // The pattern is copied as it stands now, so one of 3 notes that plays itself twice ends
          // with 3 + 2 * 3 = 9.
          auto p = patterns.find(ws[1]);
          if (p == patterns.end()) err = "unknown pattern \"" + ws[1] + "\"";
          else append(std::vector<MusicNote>(p->second), *times);  // a copy: it may grow itself
        }
      } else {
        // A line of notes and lengths.
        if (!target) {
          err = "unknown keyword \"" + key + "\"";
          continue;
        }
        if (ws.size() % 2) {
          err = "notes come in pairs of a note and a length";
          continue;
        }
        std::vector<MusicNote> row;
        for (size_t k = 0; k < ws.size() && err.empty(); k += 2) {
          MusicNote n;
          if (ws[k] != "R" && (n.freq = note_freq(ws[k])) <= 0) err = "bad note \"" + ws[k] + "\"";
          // When both words are bad the length is the one reported: after a track line, "tmpo 140"
          // warns of the length 140.
          if ((n.ticks = length_ticks(ws[k + 1])) <= 0) err = "bad length \"" + ws[k + 1] + "\"";
          row.push_back(n);
        }
        if (err.empty()) append(row, 1);
      }
    }
    if (err.empty() && !ended) {
      err = "missing end";
      err_line = start;
    }
    if (err.empty() && def.tracks.empty()) err = "no tracks";
    // A track of rests alone has ticks and passes; notes left in patterns that no track plays do
    // not count.
    if (err.empty() && def.ticks() == 0) err = "no notes";
    if (err.empty() && def.seconds() > kMaxSeconds) err = "longer than 300 seconds";
    if (!err.empty()) {
      warn(file, int(err_line) + 1, "music " + def.name + ": " + err + "; skipped");
      i = skip_block(lines, i, start, "music");
      continue;
    }
    out.push_back(std::move(def));
  }
  return out;
}

static double samples_per_tick(const MusicDef& def) {
  // At tempo 120 this is 240 / (120 * 192) * 44100 = 459.375, so callers round only after
  // multiplying by a tick count.
  return 4.0 * 60 / (def.tempo * kTicksPerWhole) * kSampleRate;
}

static size_t music_samples(const MusicDef& def) {
  return size_t(std::lround(double(def.ticks()) * samples_per_tick(def)));
}

Sound music_on_demand(const MusicDef& def) {
  Sound snd;
  snd.name = def.name;
  snd.rate = kSampleRate;
  snd.length = music_samples(def);
  // The lambda holds its own copy of def, so the samples can be made after the caller's is gone.
  snd.make = [def] { return render_music(def).samples; };
  return snd;
}

Sound render_music(const MusicDef& def) {
  Sound snd;
  snd.name = def.name;
  snd.rate = kSampleRate;
  double spt = samples_per_tick(def);
  size_t total = music_samples(def);
  std::vector<double> mix(total, 0.0);
  for (const MusicTrack& tr : def.tracks) {
    // One oscillator serves the whole track, so its phase runs on from note to note instead of
    // jumping at each start.
    Oscillator osc;
    long tick = 0;
    for (const MusicNote& n : tr.notes) {
      // Both edges come from the running tick count, so rounding errors do not add up: sixteenths
      // at tempo 120 last 5512.5 samples and start at 0, 5513 and 11025.
      size_t a = size_t(std::lround(double(tick) * spt));
      tick += n.ticks;
      size_t b = std::min(total, size_t(std::lround(double(tick) * spt)));
      if (n.freq <= 0) continue;
      double len = double(b - a) / kSampleRate;
      // Noise notes clock the hiss well above the note, as drums want.
      double f = tr.wave == Wave::noise ? n.freq * 8 : n.freq;
      for (size_t s = a; s < b; ++s) {
        double t = double(s - a) / kSampleRate;
        // The time is taken one sample ahead, so the last sample, s = b - 1, has t = len and the
        // release brings it to zero.
        double e = envelope(t + 1.0 / kSampleRate, len, tr.attack, tr.decay, tr.sustain, tr.release);
        mix[s] += osc.next(tr.wave, tr.duty, f) * e * tr.volume;
      }
    }
  }
  snd.samples.reserve(total);
  for (double v : mix) snd.samples.push_back(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
  return snd;
}

}  // namespace pk
