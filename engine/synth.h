// The sound synthesiser: short lists of synthesis parameters (wave, envelope,
// pitch slide, vibrato, arpeggio, segments played one after another) turned
// into 44100 Hz mono samples. The same text always gives the same samples.
#pragma once
#include <string>
#include <vector>

#include "engine/audio.h"

namespace pk {

enum class Wave { square, triangle, sine, saw, noise };

struct SoundSegment {
  Wave wave = Wave::square;
  double duty = 0.5, volume = 0.5;
  double freq = 440, slide = 440;  // Hz at the start and at the end
  double length = 0.1;             // seconds
  double attack = 0.005, decay = 0.05, sustain = 0.6, release = 0.04;
  double vib_rate = 0, vib_depth = 0;  // Hz, semitones
  double arp_step = 0;                 // seconds per arpeggio note
  std::vector<double> arp;             // Hz
};

struct SoundDef {
  std::string name;
  std::vector<SoundSegment> segments;
  int line = 0;
};

constexpr int kSampleRate = 44100;

// Every `sound` block of a file; a bad block is reported and skipped.
std::vector<SoundDef> read_sounds(const std::string& text, const std::string& file);
Sound render_sound(const SoundDef& def);
// The same sound, its samples made when first needed.
Sound sound_on_demand(const SoundDef& def);

// One oscillator step shared with the music sequencer: the wave's value at
// `phase` (cycles), with `noise` the generator state for the noise wave.
struct Oscillator {
  double phase = 0;
  uint32_t lfsr = 0x7001;
  double held = 1;  // current noise level
  double next(Wave w, double duty, double freq);
};

// Attack, decay to sustain, and a release that ends at zero on the last
// sample; `t` and `len` in seconds.
double envelope(double t, double len, double attack, double decay, double sustain, double release);

}  // namespace pk
