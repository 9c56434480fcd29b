// The drawing surface the game draws on. Two targets: the 384 x 216 scene
// image (the draw pass, camera applied by the caller) and the screen (the
// overlay pass, in window pixels). Backends: SDL (window or software surface).
#pragma once
#include <cstdint>

#include "engine/image.h"

namespace pk {

using Color = uint32_t;  // 0xRRGGBB
constexpr Color c_white = 0xFFFFFF, c_black = 0x000000;

enum class Target { Scene, Screen };

class Gfx {
 public:
  virtual ~Gfx() = default;
  // Sizes of the scene image and of the screen (overlay area).
  virtual void set_sizes(int scene_w, int scene_h, int screen_w, int screen_h) = 0;
  virtual int screen_w() const = 0;
  virtual int screen_h() const = 0;
  virtual int scene_w() const { return 384; }
  virtual int scene_h() const { return 216; }
  virtual void begin_frame() = 0;
  virtual void set_target(Target t) = 0;
  virtual void clear(Color c, double alpha = 1) = 0;
  // Draws img so that its pixel (ox, oy) lands on (x, y); scale may be negative
  // (mirror); angle in degrees counterclockwise about the origin.
  virtual void image(const Image& img, double x, double y, double ox, double oy, double xscale,
                     double yscale, double angle, Color tint, double alpha, bool inverted = false,
                     bool blend = true) = 0;
  // Part of an image (sx, sy, sw, sh) with its top-left at (x, y).
  virtual void image_part(const Image& img, int sx, int sy, int sw, int sh, double x, double y,
                          double xscale, double yscale, Color tint, double alpha) = 0;
  virtual void rect(double x1, double y1, double x2, double y2, Color c, double alpha,
                    bool outline) = 0;
  virtual void line(double x1, double y1, double x2, double y2, Color c, double alpha) = 0;
  // The finished scene image of this frame, put on the screen target.
  virtual void scene_to_screen(double x, double y, double w, double h, bool blend) = 0;
  // A copy of the scene image as it stands now.
  virtual Image capture_scene() = 0;
  // Finish the frame: when auto_scene is on, the scene image is put on the
  // screen letterboxed first (under the overlay pass already drawn there).
  virtual void end_frame() = 0;
  virtual void present() = 0;
  // What the player sees, reduced to scene size (for screenshots).
  virtual Image read_view() = 0;
  // The picture will not be drawn again: whatever was kept for it can go.
  virtual void forget(const Image&) {}
  bool auto_scene = true;
};

// Draws nothing; for tests of game logic.
class NullGfx : public Gfx {
 public:
  void set_sizes(int, int, int sw, int sh) override { w_ = sw, h_ = sh; }
  int screen_w() const override { return w_; }
  int screen_h() const override { return h_; }
  void begin_frame() override {}
  void set_target(Target) override {}
  void clear(Color, double) override {}
  void image(const Image&, double, double, double, double, double, double, double, Color, double,
             bool, bool) override {}
  void image_part(const Image&, int, int, int, int, double, double, double, double, Color,
                  double) override {}
  void rect(double, double, double, double, Color, double, bool) override {}
  void line(double, double, double, double, Color, double) override {}
  void scene_to_screen(double, double, double, double, bool) override {}
  Image capture_scene() override { return Image(384, 216, 0xFF000000); }
  void end_frame() override {}
  void present() override {}
  Image read_view() override { return Image(384, 216, 0xFF000000); }

 private:
  int w_ = 384, h_ = 216;
};

}  // namespace pk
