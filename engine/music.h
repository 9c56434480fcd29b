// The music sequencer: a track is a tempo and a few channels (square,
// triangle, noise, ...) of note patterns in text, rendered into one sound that
// the mixer loops. Text format:
//   music NAME
//   tempo 150                         beats (quarter notes) per minute
//   pattern NAME                      notes that follow belong to the pattern
//   track square duty 0.25 volume 0.2 [env A D S R]   notes now go to a channel
//   play PATTERN [TIMES]              the pattern's notes, TIMES over
//   C5 8 E5 8 G5 4. R 4 F#4 16        note (or R for rest) and length:
//                                     1 whole, 2 half, 4 quarter ... 64; "." dots
//   end
// On a noise channel the note sets the hiss's pitch (higher notes, finer hiss).
#pragma once
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/synth.h"

namespace pk {

constexpr int kTicksPerWhole = 192;

struct MusicNote {
  double freq = 0;  // 0 is a rest
  int ticks = 0;
};

struct MusicTrack {
  Wave wave = Wave::square;
  double duty = 0.5, volume = 0.2;
  double attack = 0.004, decay = 0.08, sustain = 0.7, release = 0.03;
  std::vector<MusicNote> notes;
  long ticks() const;
};

struct MusicDef {
  std::string name;
  double tempo = 120;
  std::vector<MusicTrack> tracks;
  long ticks() const;      // of the longest track
  double seconds() const;  // the loop length
  int line = 0;
};

std::vector<MusicDef> read_music(const std::string& text, const std::string& file);
Sound render_music(const MusicDef& def);
// The same track, its samples made when first needed.
Sound music_on_demand(const MusicDef& def);
// Hz of a note name such as "A4", "C#5", "Bb3"; 0 when not a note.
double note_freq(const std::string& name);

}  // namespace pk
