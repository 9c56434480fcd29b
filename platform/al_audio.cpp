/*
 * Plays sounds through OpenAL. make_openal_device opens the default device, makes a context and as
 * many sources as it can get, and passes them all to an AlDevice, which then owns them. A voice
 * number is an index into those sources. start() fetches the sound's buffer from a cache keyed by
 * the Sound's address, uploading it on first use. A pause flag for each voice links pause(),
 * resume() and finished().
 */
#include "platform/al_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace pk {

namespace {

class AlDevice : public AudioDevice {
 public:
  AlDevice(ALCdevice* dev, ALCcontext* ctx, std::vector<ALuint> sources)
      : dev_(dev), ctx_(ctx), src_(std::move(sources)), paused_(src_.size(), false) {}
  // The order matters: OpenAL will not delete a buffer that a source still holds, the al calls
  // need the context current, and the device can close only after its context is destroyed.
  ~AlDevice() override {
    for (ALuint s : src_) alSourceStop(s);
    for (ALuint s : src_) alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(ALsizei(src_.size()), src_.data());
    for (auto& [snd, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx_);
    alcCloseDevice(dev_);
  }
  int voices() const override { return int(src_.size()); }

  void start(int v, const Sound& s, bool loop, double pitch) override {
    if (!valid(v)) return;
    ALuint src = src_[size_t(v)];
    // A source must be stopped before its buffer can change. The pause flag is cleared as well, or
    // finished() would go on reporting the new sound as unfinished. If no buffer can be had, the
    // voice stays silent and counts as finished.
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, 0);
    paused_[size_t(v)] = false;
    ALuint buf = buffer(s);
    if (!buf) return;
    alSourcei(src, AL_BUFFER, ALint(buf));
    alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(src, AL_PITCH, clamp_pitch(pitch));
    // A source keeps its last gain, so a reused voice must be set back to full.
    alSourcef(src, AL_GAIN, 1.0f);
    alSourcePlay(src);
  }
  void stop(int v) override {
    if (!valid(v)) return;
    alSourceStop(src_[size_t(v)]);
    paused_[size_t(v)] = false;
  }
  void pause(int v) override {
    if (!valid(v)) return;
    ALint st = state(v);
    // The flag is set only for a voice that was really playing, so resume() cannot restart one
    // that had already ended.
    if (st == AL_PLAYING) {
      alSourcePause(src_[size_t(v)]);
      paused_[size_t(v)] = true;
    }
  }
  void resume(int v) override {
    if (!valid(v) || !paused_[size_t(v)]) return;
    paused_[size_t(v)] = false;
    alSourcePlay(src_[size_t(v)]);
  }
  void set_pitch(int v, double pitch) override {
    if (valid(v)) alSourcef(src_[size_t(v)], AL_PITCH, clamp_pitch(pitch));
  }
  void set_gain(int v, double gain) override {
    if (valid(v)) alSourcef(src_[size_t(v)], AL_GAIN, gain < 0 ? 0.0f : float(gain));
  }
  bool finished(int v) override {
    if (!valid(v)) return true;
    // The flag answers first: a paused voice still has sound to give and must not be taken as
    // free.
    if (paused_[size_t(v)]) return false;
    ALint st = state(v);
    return st != AL_PLAYING && st != AL_PAUSED;
  }

 private:
  struct Buf {
    ALuint id = 0;
    const int16_t* data = nullptr;  // what it was made from, to see a replaced sound
    size_t count = 0;
    int rate = 0;
  };
  bool valid(int v) const { return v >= 0 && size_t(v) < src_.size(); }
  ALint state(int v) const {
    ALint st = AL_STOPPED;
    alGetSourcei(src_[size_t(v)], AL_SOURCE_STATE, &st);
    return st;
  }
  static float clamp_pitch(double p) {
    // OpenAL takes pitches above zero only.
    return p < 0.01 ? 0.01f : float(p);
  }
  ALuint buffer(const Sound& s) {
    if (s.samples.empty() || s.rate <= 0) return 0;
    Buf& b = buffers_[&s];
    // The same address can come to hold other samples, so data pointer, count and rate must all
    // match before the cached buffer is reused.
    if (b.id && b.data == s.samples.data() && b.count == s.samples.size() && b.rate == s.rate)
      return b.id;
    if (b.id) {
      // The sound was replaced: no source may hold the old buffer.
      for (size_t i = 0; i < src_.size(); ++i) {
        ALint cur = 0;
        alGetSourcei(src_[i], AL_BUFFER, &cur);
        if (ALuint(cur) == b.id) {
          alSourceStop(src_[i]);
          alSourcei(src_[i], AL_BUFFER, 0);
        }
      }
      alDeleteBuffers(1, &b.id);
      b = {};
    }
    // Clears any older error, so that the check below speaks only for the upload.
    alGetError();
    alGenBuffers(1, &b.id);
    // The size is in bytes, two for each sample: 22050 samples make 44100 bytes.
    alBufferData(b.id, AL_FORMAT_MONO16, s.samples.data(),
                 ALsizei(s.samples.size() * sizeof(int16_t)), s.rate);
    // Dropping the entry makes the next start of this sound try the upload again.
    if (alGetError() != AL_NO_ERROR) {
      if (b.id) alDeleteBuffers(1, &b.id);
      buffers_.erase(&s);
      return 0;
    }
    b.data = s.samples.data(), b.count = s.samples.size(), b.rate = s.rate;
    return b.id;
  }

  ALCdevice* dev_;
  ALCcontext* ctx_;
  // Must stay declared before paused_, which the constructor sizes from src_ after the move.
  std::vector<ALuint> src_;
  std::vector<bool> paused_;
  std::map<const Sound*, Buf> buffers_;
};

void ignore_sound_layer_error(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the audio library and the system's sound layer below
// it each print their own account of the failure; the game says it in one
// line of its own. A log level the player sets is kept.
void quiet_sound_libraries() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // The sound layer is loaded by the audio library when it looks for a
  // device; loaded here first, it is the same one, with our error handler.
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  // The handle is never closed, so the library stays loaded with the handler in place. If the
  // library or the symbol is absent, the game goes on without it.
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!lib) return;
  auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
  if (set) set(ignore_sound_layer_error);
}

}  // namespace

std::unique_ptr<AudioDevice> make_openal_device(std::string* err, int voices) {
  quiet_sound_libraries();
  auto fail = [&](const std::string& why) -> std::unique_ptr<AudioDevice> {
    if (err) *err = why;
    return nullptr;
  };
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) return fail("no sound device");
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    return fail("the sound device gave no context");
  }
  std::vector<ALuint> src;
  // Stops at the first source refused and carries on with those it has: if 32 are asked for and 16
  // granted, voices() says 16.
  for (int i = 0; i < voices; ++i) {
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) break;
    src.push_back(s);
  }
  // No AlDevice exists yet to clean up, so the context and device are released by hand.
  if (src.empty()) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx);
    alcCloseDevice(dev);
    return fail("the sound device gave no sources");
  }
  return std::make_unique<AlDevice>(dev, ctx, std::move(src));
}

}  // namespace pk
