/*
 * Implements the platform without a display: polling never reports a close, frame waits return at
 * once, and asking for the SDL one fails.
 */
#include "platform/platform.h"

namespace pk {

namespace {
class Stub : public Platform {
 public:
  Gfx& gfx() override { return g_; }
  Window& window() override { return w_; }
  std::unique_ptr<AudioDevice> make_audio() override { return std::make_unique<SilentDevice>(); }
  bool poll(Input&) override { return true; }
  // Both rates keep the caller's values.
  void wait_frame(double&, double&) override {}
  bool headless() const override { return true; }

 private:
  // References from gfx() and window() die with the Stub.
  NullGfx g_;
  Window w_;
};
}  // namespace

std::unique_ptr<Platform> make_sdl_platform(int, int, std::string* err) {
  if (err) *err = "no window backend yet";
  return nullptr;
}
std::unique_ptr<Platform> make_headless_platform() { return std::make_unique<Stub>(); }
bool save_png(const Image&, const std::string&) { return false; }

}  // namespace pk
