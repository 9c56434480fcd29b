/*
 * Parses text blocks into lists of segments and renders those to 16-bit samples. read_sounds()
 * hands each line of settings to read_pairs(), which changes one working segment; a `then` or
 * `end` line stores a copy, so a segment starts from all the settings of the one before. For each
 * sample render_sound() works out a pitch, steps the oscillator with it and scales the result by
 * envelope(). The caller keeps the oscillator between calls, since each step goes on from the
 * last.
 */
#include "engine/synth.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/asset_text.h"

namespace pk {

using namespace asset_text;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSegment = 10;  // seconds
constexpr double kMaxSound = 30;
constexpr double kMinFade = 0.001;  // a click-free edge on every segment

std::optional<Wave> wave_of(const std::string& w) {
  if (w == "square") return Wave::square;
  if (w == "triangle") return Wave::triangle;
  if (w == "sine") return Wave::sine;
  if (w == "saw") return Wave::saw;
  if (w == "noise") return Wave::noise;
  return std::nullopt;
}

// Reads the key/value pairs of one line into `s`; returns an error text or "".
std::string read_pairs(const std::vector<std::string>& w, SoundSegment& s) {
  for (size_t k = 0; k < w.size();) {
    const std::string& key = w[k];
    auto val = [&](size_t j, double lo, double hi, double& out) -> std::string {
      if (k + j >= w.size()) return key + " needs a value";
      auto v = number(w[k + j]);
      if (!v) return "bad number \"" + w[k + j] + "\" for " + key;
      if (*v < lo || *v > hi) return key + " " + w[k + j] + " out of range";
      out = *v;
      return "";
    };
    std::string e;
    if (key == "wave") {
      if (k + 1 >= w.size()) return "wave needs square, triangle, sine, saw or noise";
      auto wv = wave_of(w[k + 1]);
      if (!wv) return "unknown wave \"" + w[k + 1] + "\"";
      s.wave = *wv;
      k += 2;
      continue;
    }
    if (key == "arp") {
      if (!(e = val(1, 0.001, 10, s.arp_step)).empty()) return e;
      s.arp.clear();
      // Every remaining word of the line is taken as a frequency, so arp has to come last: "arp
      // 0.05 440 volume 0.5" fails on "volume".
      for (k += 2; k < w.size(); ++k) {
        auto v = number(w[k]);
        if (!v || *v <= 0 || *v > 20000) return "bad arp frequency \"" + w[k] + "\"";
        s.arp.push_back(*v);
      }
      if (s.arp.empty()) return "arp needs at least one frequency";
      continue;
    }
    if (key == "vibrato") {
      if (!(e = val(1, 0, 100, s.vib_rate)).empty() || !(e = val(2, 0, 24, s.vib_depth)).empty()) return e;
      k += 3;
      continue;
    }
    if (key == "freq") {
      // Order matters: "freq 440 slide 220" slides down an octave, while "slide 220 freq 440"
      // holds 440. An earlier arpeggio is dropped too.
      if (!(e = val(1, 1, 20000, s.freq)).empty()) return e;
      s.slide = s.freq;  // a new pitch holds unless a slide follows
      s.arp.clear();
    } else if (key == "slide") {
      e = val(1, 1, 20000, s.slide);
    } else if (key == "duty") {
      e = val(1, 0.01, 0.99, s.duty);
    } else if (key == "volume") {
      e = val(1, 0, 1, s.volume);
    } else if (key == "length") {
      e = val(1, 0.001, kMaxSegment, s.length);
    } else if (key == "attack") {
      e = val(1, 0, kMaxSegment, s.attack);
    } else if (key == "decay") {
      e = val(1, 0, kMaxSegment, s.decay);
    } else if (key == "sustain") {
      e = val(1, 0, 1, s.sustain);
    } else if (key == "release") {
      e = val(1, 0, kMaxSegment, s.release);
    } else {
      return "unknown keyword \"" + key + "\"";
    }
    if (!e.empty()) return e;
    k += 2;
  }
  return "";
}

}  // namespace

double Oscillator::next(Wave w, double duty, double freq) {
  double before = phase;
  phase += freq / kSampleRate;
  double frac = phase - std::floor(phase);
  switch (w) {
    case Wave::square: return frac < duty ? 1 : -1;
    case Wave::triangle: return 4 * std::fabs(frac - 0.5) - 1;
    case Wave::sine: return std::sin(2 * kPi * frac);
    case Wave::saw: return 2 * frac - 1;
    case Wave::noise: {
      // A 15-bit shift register clocked twice per cycle, held between clocks.
      long steps = long(std::floor(phase * 2)) - long(std::floor(before * 2));
      for (long i = 0; i < steps && i < 64; ++i) {
        // The two lowest bits feed the top one. A register of all zeros would stay so for good, so
        // lfsr has to start nonzero.
        uint32_t bit = (lfsr ^ (lfsr >> 1)) & 1u;
        lfsr = (lfsr >> 1) | (bit << 14);
        held = (lfsr & 1u) ? 1 : -1;
      }
      if (phase > 1e6) phase -= std::floor(phase);
      return held;
    }
  }
  return 0;
}

double envelope(double t, double len, double attack, double decay, double sustain,
                double release) {
  // Even an attack or release of 0 gets a millisecond, which also keeps the divisions by them
  // below from being by zero.
  attack = std::max(attack, kMinFade);
  release = std::max(release, kMinFade);
  double e;
  if (t < attack) {
    e = t / attack;
  } else if (t < attack + decay) {
    // With attack 0.005, decay 0.05 and sustain 0.6, t = 0.03 gives 1 - 0.4 * 0.025 / 0.05 = 0.8.
    // A decay of 0 never gets here.
    e = 1 - (1 - sustain) * (t - attack) / decay;
  } else {
    e = sustain;
  }
  double left = len - t;
  // The release scales whatever level was reached, so a note that ends during its attack still
  // fades out. With release 0.04 and 0.02 left, a level of 0.6 becomes 0.3.
  if (left < release) e *= std::max(0.0, left / release);
  return e;
}

std::vector<SoundDef> read_sounds(const std::string& text, const std::string& file) {
  std::vector<SoundDef> out;
  auto lines = split_lines(text);
  size_t i = 0;
  while (next_block(lines, i, "sound", file)) {
    auto w = words(lines[i]);
    size_t start = i;
    SoundDef def;
    def.line = int(i) + 1;
    def.name = w.size() > 1 ? w[1] : "";
    SoundSegment cur;
    std::string err;
    size_t err_line = start;
    bool ended = false;
    if (w.size() != 2) err = "expected \"sound NAME\"";
    for (++i; i < lines.size() && err.empty(); ++i) {
      if (is_blank(lines[i])) continue;
      auto ws = words(lines[i]);
      err_line = i;
      if (ws[0] == "end" && ws.size() == 1) {
        // The working segment is still unstored here: a block with no settings gives one default
        // segment, and a `then` just before `end` repeats the last one.
        def.segments.push_back(cur);
        ended = true;
        ++i;
        break;
      }
      if (ws[0] == "sound") {
        err = "missing end";
        err_line = start;
        break;
      }
      if (ws[0] == "then" && ws.size() == 1) {
        def.segments.push_back(cur);
        continue;
      }
      err = read_pairs(ws, cur);
    }
    if (err.empty() && !ended) {
      err = "missing end";
      err_line = start;
    }
    double total = 0;
    for (auto& s : def.segments) total += s.length;
    if (err.empty() && total > kMaxSound) err = "longer than 30 seconds";
    if (!err.empty()) {
      warn(file, int(err_line) + 1, "sound " + def.name + ": " + err + "; skipped");
      i = skip_block(lines, i, start, "sound");
      continue;
    }
    out.push_back(std::move(def));
  }
  return out;
}

static long segment_samples(const SoundSegment& s) {
  // The shortest length the text allows, 0.001 seconds, is 44 samples; the floor of one keeps len
  // above zero in render_sound() for shorter segments built in code.
  return std::max(1L, std::lround(s.length * kSampleRate));
}

Sound sound_on_demand(const SoundDef& def) {
  Sound snd;
  snd.name = def.name;
  snd.rate = kSampleRate;
  // Sums the rounded counts rather than rounding the sum, as render_sound() does, so length equals
  // the number of samples made.
  for (const SoundSegment& s : def.segments) snd.length += size_t(segment_samples(s));
  snd.make = [def] { return render_sound(def).samples; };
  return snd;
}

Sound render_sound(const SoundDef& def) {
  Sound snd;
  snd.name = def.name;
  snd.rate = kSampleRate;
  // Shared by all segments, so the phase and the noise register run on across a join.
  Oscillator osc;
  for (const SoundSegment& s : def.segments) {
    long n = segment_samples(s);
    // Taken from the rounded count, not from s.length, so the release ends on the last sample
    // made.
    double len = double(n) / kSampleRate;
    for (long k = 0; k < n; ++k) {
      double t = double(k) / kSampleRate;
      double along = t / len;
      double f = s.freq + (s.slide - s.freq) * along;
      if (!s.arp.empty()) {
        size_t idx = size_t(t / s.arp_step) % s.arp.size();
        // The slide bends the arpeggio by ratio: halfway from 440 to 220, f is 330, so a 600 Hz
        // step sounds at 600 * 0.75 = 450.
        f = s.arp[idx] * (f / s.freq);
      }
      // Twelve semitones double the pitch, so a depth of 12 swings it between half and twice f.
      if (s.vib_rate > 0 && s.vib_depth > 0)
        f *= std::pow(2.0, s.vib_depth / 12 * std::sin(2 * kPi * s.vib_rate * t));
      double v = osc.next(s.wave, s.duty, f);
      // The last sample of a segment has a whole sample left, so it is the quietest.
      double e = envelope(t + 1.0 / kSampleRate, len, s.attack, s.decay, s.sustain, s.release);
      double x = std::clamp(v * e * s.volume, -1.0, 1.0);
      snd.samples.push_back(int16_t(std::lround(x * 32767)));
    }
  }
  return snd;
}

}  // namespace pk
