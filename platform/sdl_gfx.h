// The drawing surface on SDL2's renderer. The same code serves a window
// (accelerated renderer) and headless runs (software renderer on a surface).
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gfx.h"
#include "platform/scene_pixels.h"

namespace pk {

class SdlGfx : public Gfx {
 public:
  // Does not own the renderer. `to_output`: present() puts the screen on the
  // renderer's own output (a window); headless there is nothing to show.
  // `output`: the surface a software renderer draws on (headless). When it
  // has the scene's size it holds the scene image, and plain copies and
  // blends are put on its pixels here, the rest drawn by the renderer.
  SdlGfx(SDL_Renderer* r, bool to_output, SDL_Surface* output = nullptr);
  ~SdlGfx() override;
  SdlGfx(const SdlGfx&) = delete;
  SdlGfx& operator=(const SdlGfx&) = delete;

  bool ok() const { return scene_ && (screen_ || !needs_screen()); }
  void set_sizes(int scene_w, int scene_h, int screen_w, int screen_h) override;
  int screen_w() const override { return screen_w_; }
  int screen_h() const override { return screen_h_; }
  void begin_frame() override;
  void set_target(Target t) override;
  void clear(Color c, double alpha = 1) override;
  void image(const Image& img, double x, double y, double ox, double oy, double xscale,
             double yscale, double angle, Color tint, double alpha, bool inverted = false,
             bool blend = true) override;
  void image_part(const Image& img, int sx, int sy, int sw, int sh, double x, double y,
                  double xscale, double yscale, Color tint, double alpha) override;
  void rect(double x1, double y1, double x2, double y2, Color c, double alpha,
            bool outline) override;
  void line(double x1, double y1, double x2, double y2, Color c, double alpha) override;
  void scene_to_screen(double x, double y, double w, double h, bool blend) override;
  Image capture_scene() override;
  void end_frame() override;
  void present() override;
  Image read_view() override;
  void forget(const Image& img) override;

  // Where the scene lands on the screen: the largest whole factor that fits,
  // centred (the same mapping takes the pointer back to scene pixels).
  int factor() const;
  int offset_x() const { return (screen_w_ - scene_w_ * factor()) / 2; }
  int offset_y() const { return (screen_h_ - scene_h_ * factor()) / 2; }
  int scene_w() const override { return scene_w_; }
  int scene_h() const override { return scene_h_; }
  size_t cached_textures() const { return cache_.size(); }
  // Whether the scene image is drawn on directly, and which of the ways of
  // putting a picture down do so (each only when it gives the renderer's
  // very pixels here).
  bool draws_directly() const { return direct_; }
  bool exact_copy() const { return exact_copy_; }
  bool exact_blend() const { return exact_blend_; }
  bool exact_blend_mod() const { return exact_mod_; }
  bool exact_mirror() const { return exact_mirror_; }

 private:
  struct Entry {
    SDL_Texture* tex = nullptr;
    SDL_Texture* inv = nullptr;       // colours inverted, built on first use
    uint64_t used = 0;                // frame of the last use
    bool failed = false;              // could not be made
    bool opaque = false;              // every pixel fully opaque
    std::unique_ptr<PixelRuns> runs;  // drawn directly: its rows as runs
    std::vector<uint32_t> coloured;   // and with the colour last applied to it
    Color coloured_by = 0;
  };
  SDL_Texture* texture(const Image& img, bool inverted, bool* opaque = nullptr);
  bool off_scene(const SDL_FRect& dst, const SDL_FPoint& centre, double angle) const;
  SDL_Texture* make_texture(const Image& img, bool inverted);
  void use_scene();  // the scene target, for drawing at once
  void unbind();
  // Drawing on the screen target waits until end_frame, so that the scene
  // image can go under it.
  void on_screen(std::function<void()> fn);
  Image read(SDL_Texture* t, int w, int h);
  void compose(const std::vector<std::function<void()>>& ops, bool first_is_clear, bool with_scene);
  Image headless_view();
  // Headless, a screen the scene fills by a whole factor is never made: a
  // screenshot is drawn at scene size.
  bool needs_screen() const { return to_output_ || offset_x() != 0 || offset_y() != 0; }
  Image sample_screen();
  void make_targets();
  void evict();
  // Drawing on the scene's pixels directly (see the constructor).
  void probe();
  bool put_direct(const Image& img, int sx, int sy, int sw, int sh, int x, int y, bool blend,
                  Color tint, double alpha, int flip = 0);
  PixelTarget scene_pixels() const;
  void own_pixels();  // what the renderer was given is drawn first
  void clear_rows(int y0, int y1, int cover_l = 0, int cover_r = 0);
  void settle_scene();  // the scene's pixels hold everything drawn

  SDL_Renderer* r_;
  bool to_output_;
  SDL_Surface* output_ = nullptr;
  bool direct_ = false;
  bool exact_copy_ = false, exact_blend_ = false, exact_mod_ = false, exact_mirror_ = false;
  bool renderer_pending_ = false;  // the renderer may hold scene drawing not yet done
  std::vector<int> to_clear_;      // per row: where the last clear is still to be done
  int to_clear_left_ = 0;
  uint32_t clear_px_ = 0;
  SDL_Texture* scene_ = nullptr;
  SDL_Texture* screen_ = nullptr;
  int scene_w_ = 384, scene_h_ = 216, screen_w_ = 768, screen_h_ = 432;
  Target target_ = Target::Scene;
  bool bound_ = false;
  std::unordered_map<uint64_t, Entry> cache_;
  std::vector<std::function<void()>> pending_;
  // Headless: the last frame's screen-space pass, put together when read.
  std::vector<std::function<void()>> shown_;
  bool shown_clear_ = false, shown_auto_ = true;
  SDL_Texture* view_ = nullptr;
  bool first_is_clear_ = false;
  uint64_t frame_ = 0;
  // Textures of forgotten pictures, let go once no kept drawing can use them.
  std::vector<std::pair<uint64_t, SDL_Texture*>> doomed_;
};

}  // namespace pk
