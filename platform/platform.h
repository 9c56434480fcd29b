// Backends: a real SDL2 window with OpenAL Soft sound, or headless (SDL's
// software renderer on a surface, no video subsystem, silent audio). The same
// drawing code runs in both, so a headless screenshot is what a player sees.
#pragma once
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/gfx.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/window.h"

namespace pk {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual Gfx& gfx() = 0;
  virtual Window& window() = 0;
  virtual std::unique_ptr<AudioDevice> make_audio() = 0;
  // Moves pending window events into `input`; false once the user closed the
  // window. `camera_x/y` are not needed: the pointer is given in scene pixels.
  virtual bool poll(Input& input) = 0;
  // Waits for the next frame (60 per second) in a window; returns at once
  // headless. Reports the frame rate reached and the unthrottled rate.
  virtual void wait_frame(double& fps, double& fps_real) = 0;
  virtual bool headless() const = 0;
};

// A window of w x h pixels; on failure returns null and says why in `err`.
std::unique_ptr<Platform> make_sdl_platform(int w, int h, std::string* err);
std::unique_ptr<Platform> make_headless_platform();

// Writes an image as PNG; false (and a line on standard error) on failure.
bool save_png(const Image& img, const std::string& path);

}  // namespace pk
