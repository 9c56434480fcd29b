// Sound through OpenAL Soft: a fixed pool of sources, one buffer per sound.
#pragma once
#include <memory>
#include <string>

#include "engine/audio.h"

namespace pk {

// An OpenAL device with `voices` sources, or null with the reason in `err`.
std::unique_ptr<AudioDevice> make_openal_device(std::string* err, int voices = 32);

}  // namespace pk
