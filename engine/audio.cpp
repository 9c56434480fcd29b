/*
 * Plays sounds by name on a fixed set of voices, where slot i of the mixer stands for voice i of
 * its device. A play request looks the sound up in the bank, frees ended voices, picks or takes
 * over a slot, makes the samples if the device wants them, and starts the device. The voices hold
 * bare pointers into the bank, so a slot has to be cleared before its sound goes away. Slots are
 * freed by asking the device what has finished, so frame() has to run once per game frame for a
 * device that keeps its own clock.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace pk {

void SilentDevice::start(int voice, const Sound& s, bool loop, double pitch) {
  // The length comes from seconds(), which uses the length told beforehand while the samples are
  // still unmade, so timing works without making them.
  v_[size_t(voice)] = V{true, loop, false, 0, s.seconds(), pitch};
}

bool SilentDevice::finished(int voice) {
  const V& v = v_[size_t(voice)];
  // The clock adds 1/60 s a frame; allow for rounding so that a sound of six
  // frames' length ends after six frames, not seven.
  return !v.on || (!v.loop && v.pos >= v.len - 1e-9);
}

void SilentDevice::frame() {
  // Position advances by pitch: a one-second sound at pitch 2 gains 2/60 s a frame and ends after
  // 30 frames.
  for (V& v : v_)
    if (v.on && !v.paused) v.pos += v.pitch / 60.0;
}

Mixer::Mixer(std::unique_ptr<AudioDevice> dev) : dev_(std::move(dev)) {
  // The pool is sized once here; a device must keep the same voice count afterwards.
  voices_.resize(size_t(dev_->voices()));
}

void Sound::make_now() {
  if (!make) return;
  samples = make();
  // Clearing `make` turns later calls into no-ops and switches frames() from `length` to the real
  // sample count.
  make = nullptr;
  samples.resize(length);  // the length told beforehand is the length
}

void Mixer::add(Sound s) {
  // The name is copied first because `s` is moved into the bank below.
  std::string n = s.name;
  // A voice may still point at the old sound of this name.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound && voices_[i].sound->name == n) {
      // The device is stopped before the bank entry is replaced, as that may free the old sound.
      dev_->stop(int(i));
      voices_[i] = {};
    }
  bank_[n] = std::make_shared<Sound>(std::move(s));
}

void Mixer::share_bank(const Mixer& from) {
  // Only the shared pointers are copied, so samples made through one mixer are there for the other
  // as well. An entry of the same name is replaced.
  for (const auto& [name, s] : from.bank_) bank_[name] = s;
}

const Sound* Mixer::find(const std::string& name) const {
  auto it = bank_.find(name);
  if (it == bank_.end()) return nullptr;
  it->second->make_now();
  return it->second.get();
}

void Mixer::reap() {
  // A paused voice is kept whatever the device reports, so it can still be resumed.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound && !voices_[i].paused && dev_->finished(int(i))) voices_[i] = {};
}

bool Mixer::play(const std::string& name, int priority, bool loop) {
  auto it = bank_.find(name);
  Sound* s = it == bank_.end() ? nullptr : it->second.get();
  if (!s) {
    // One set serves all mixers, so an unknown name is reported once per run, not at each play.
    static std::set<std::string> warned;
    if (warned.insert(name).second) std::fprintf(stderr, "pelko: no sound named \"%s\"\n", name.c_str());
    return false;
  }
  // Ended sounds give up their voices first; otherwise a live one could be cut off needlessly.
  reap();
  int pick = -1;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].sound) {
      pick = int(i);
      break;
    }
  if (pick < 0) {  // take the lowest priority, oldest first
    for (size_t i = 0; i < voices_.size(); ++i) {
      const Voice& v = voices_[i];
      // An equal priority may be taken over. With priorities 5, 1, 1 started at 3, 7, 4, a new
      // sound of priority 1 takes the third voice; one of priority 0 gets none.
      if (v.priority > priority) continue;
      if (pick < 0 || v.priority < voices_[size_t(pick)].priority ||
          (v.priority == voices_[size_t(pick)].priority && v.started < voices_[size_t(pick)].started))
        pick = int(i);
    }
    if (pick < 0) return false;
    dev_->stop(pick);
  }
  if (dev_->wants_samples()) s->make_now();
  // The growing clock stamps the order of starts, which settles ties between equal priorities.
  voices_[size_t(pick)] = Voice{s, priority, loop, false, ++clock_};
  dev_->start(pick, *s, loop, 1.0);
  return true;
}

void Mixer::stop(const std::string& name) {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound && voices_[i].sound->name == name) {
      dev_->stop(int(i));
      voices_[i] = {};
    }
}

void Mixer::stop_all() {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound) {
      dev_->stop(int(i));
      voices_[i] = {};
    }
}

void Mixer::pause(const std::string& name) {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound && voices_[i].sound->name == name && !voices_[i].paused) {
      dev_->pause(int(i));
      voices_[i].paused = true;
    }
}

void Mixer::resume(const std::string& name) {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound && voices_[i].sound->name == name && voices_[i].paused) {
      dev_->resume(int(i));
      voices_[i].paused = false;
    }
}

void Mixer::pause_all() {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound && !voices_[i].paused) {
      dev_->pause(int(i));
      voices_[i].paused = true;
    }
}

void Mixer::resume_all() {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound && voices_[i].paused) {
      dev_->resume(int(i));
      voices_[i].paused = false;
    }
}

void Mixer::set_pitch(const std::string& name, double pitch) {
  // Reaches only voices in use now; the next play() starts at pitch 1 again.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound && voices_[i].sound->name == name) dev_->set_pitch(int(i), pitch);
}

void Mixer::set_gain(const std::string& name, double gain) {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].sound && voices_[i].sound->name == name) dev_->set_gain(int(i), gain);
}

bool Mixer::is_playing(const std::string& name) {
  reap();
  for (const Voice& v : voices_)
    if (v.sound && v.sound->name == name) return true;
  return false;
}

std::vector<std::string> Mixer::playing() {
  reap();
  std::vector<std::string> out;
  for (const Voice& v : voices_)
    if (v.sound) out.push_back(v.sound->name);
  std::sort(out.begin(), out.end());
  // unique() drops only neighbouring duplicates, so the sort has to come first.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void Mixer::frame() {
  // The device's clock moves before the reaping, so a sound that ends in this frame frees its
  // voice in this frame.
  dev_->frame();
  reap();
}

}  // namespace pk
