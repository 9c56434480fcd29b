// Sound playback by name. The mixer keeps a fixed pool of voices; when every
// voice is busy a new sound takes the voice of the lowest priority (if that is
// not above its own). Backends only start, stop, pause and pitch voices.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pk {

struct Sound {
  std::string name;
  int rate = 44100;
  std::vector<int16_t> samples;  // mono
  // A sound made on demand knows its length before its samples exist: `make`
  // gives them the first time a device that plays samples needs them (music
  // is long, and a silent device never needs any).
  size_t length = 0;
  std::function<std::vector<int16_t>()> make = nullptr;
  size_t frames() const { return make ? length : samples.size(); }
  double seconds() const { return rate ? double(frames()) / rate : 0; }
  void make_now();
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual int voices() const = 0;
  virtual void start(int voice, const Sound& s, bool loop, double pitch) = 0;
  virtual void stop(int voice) = 0;
  virtual void pause(int voice) = 0;
  virtual void resume(int voice) = 0;
  virtual void set_pitch(int voice, double pitch) = 0;
  virtual void set_gain(int voice, double gain) = 0;
  virtual bool finished(int voice) = 0;  // a sound played once has ended
  virtual void frame() {}                // once per game frame
  virtual bool wants_samples() const { return true; }
};

// Plays nothing but keeps time, so "is it still playing" answers as it would
// with sound: a sound played once ends after its length (at its pitch).
class SilentDevice : public AudioDevice {
 public:
  explicit SilentDevice(int voices = 32) : v_(size_t(voices)) {}
  int voices() const override { return int(v_.size()); }
  void start(int voice, const Sound& s, bool loop, double pitch) override;
  void stop(int voice) override { v_[size_t(voice)] = {}; }
  void pause(int voice) override { v_[size_t(voice)].paused = true; }
  void resume(int voice) override { v_[size_t(voice)].paused = false; }
  void set_pitch(int voice, double pitch) override { v_[size_t(voice)].pitch = pitch; }
  void set_gain(int, double) override {}
  bool finished(int voice) override;
  void frame() override;
  bool wants_samples() const override { return false; }

 private:
  struct V {
    bool on = false, loop = false, paused = false;
    double pos = 0, len = 0, pitch = 1;  // in seconds
  };
  std::vector<V> v_;
};

class Mixer {
 public:
  explicit Mixer(std::unique_ptr<AudioDevice> dev);
  void add(Sound s);  // into the bank, replacing a sound of the same name
  // Takes every sound of another mixer's bank without copying samples.
  void share_bank(const Mixer& from);
  size_t sound_count() const { return bank_.size(); }
  // The sound with its samples (made now when made on demand).
  const Sound* find(const std::string& name) const;
  // Plays `name`; returns false when no voice could be had or it is unknown.
  bool play(const std::string& name, int priority = 0, bool loop = false);
  void stop(const std::string& name);
  void stop_all();
  void pause(const std::string& name);
  void resume(const std::string& name);
  void pause_all();
  void resume_all();
  void set_pitch(const std::string& name, double pitch);
  void set_gain(const std::string& name, double gain);
  bool is_playing(const std::string& name);  // paused sounds count as playing
  std::vector<std::string> playing();        // sorted names, for the state dump
  void frame();                              // reap finished voices
  AudioDevice& device() { return *dev_; }

 private:
  struct Voice {
    const Sound* sound = nullptr;
    int priority = 0;
    bool loop = false;
    bool paused = false;
    uint64_t started = 0;
  };
  void reap();
  std::unique_ptr<AudioDevice> dev_;
  std::map<std::string, std::shared_ptr<Sound>> bank_;
  std::vector<Voice> voices_;
  uint64_t clock_ = 0;
};

}  // namespace pk
