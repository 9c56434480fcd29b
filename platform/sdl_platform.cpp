// The SDL window backend and the headless one. Both draw with SdlGfx.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/al_audio.h"
#include "platform/events.h"
#include "platform/platform.h"
#include "platform/sdl_gfx.h"

namespace pk {

namespace {

// The one scene size for both backends. The headless surface is made at this size as well, which
// is what lets SdlGfx treat that surface as the scene image.
constexpr int kSceneW = 384, kSceneH = 216;

// Snapshot of where the scene lies on the screen, for taking pointer positions back to scene
// pixels. A screen of 800 by 450 gives factor 2, so a picture of 768 by 432 with offsets (800 -
// 768) / 2 = 16 and (450 - 432) / 2 = 9.
PointerMap map_of(const SdlGfx& g) {
  PointerMap m;
  m.screen_w = g.screen_w(), m.screen_h = g.screen_h();
  m.factor = g.factor();
  m.offset_x = g.offset_x(), m.offset_y = g.offset_y();
  return m;
}

// Headless: keeps the values it is given.
class HeadlessPlatform : public Platform {
 public:
  // Takes over both handles, and either may be null. The SdlGfx is kept if its targets could be
  // made; otherwise it is dropped at the end of the block, while the renderer still exists.
  HeadlessPlatform(SDL_Surface* s, SDL_Renderer* r) : surf_(s), r_(r) {
    if (r_) {
      auto g = std::make_unique<SdlGfx>(r_, false, surf_);
      if (g->ok()) gfx_ = std::move(g);
    }
    // NullGfx fills the gap so that gfx_ is set from here on, which gfx() relies on when it
    // dereferences it.
    if (!gfx_) {
      std::fprintf(stderr, "pelko: headless drawing is off: %s\n", SDL_GetError());
      gfx_ = std::make_unique<NullGfx>();
    }
    gfx_->set_sizes(kSceneW, kSceneH, w_.width(), w_.height());
  }
  ~HeadlessPlatform() override {
    // SdlGfx borrows the renderer and the renderer draws on the surface, so they go in that order.
    // Left to the member's own destruction, gfx_ would outlive both.
    gfx_.reset();
    if (r_) SDL_DestroyRenderer(r_);
    if (surf_) SDL_FreeSurface(surf_);
  }
  Gfx& gfx() override { return *gfx_; }
  Window& window() override { return w_; }
  std::unique_ptr<AudioDevice> make_audio() override { return std::make_unique<SilentDevice>(); }
  bool poll(Input&) override { return true; }
  // Returns at once, so headless runs go as fast as the caller loops while both rates read a
  // steady 60.
  void wait_frame(double& fps, double& fps_real) override { fps = fps_real = 60; }
  bool headless() const override { return true; }

 private:
  SDL_Surface* surf_;
  SDL_Renderer* r_;
  std::unique_ptr<Gfx> gfx_;
  Window w_;
};

class SdlWindow : public Window {
 public:
  SdlWindow(SDL_Window* win, SDL_Renderer* r, int w, int h) : win_(win), r_(r) { w_ = w, h_ = h; }
  void set_size(int w, int h) override {
    Window::set_size(w, h);
    // In full screen the window itself is left alone; set_fullscreen(false) applies w_ and h_ on
    // the way back. The lower bound of 1 keeps zero or negative sizes from SDL.
    if (!fs_) SDL_SetWindowSize(win_, std::max(1, w), std::max(1, h));
  }
  void set_fullscreen(bool on) override {
    Window::set_fullscreen(on);
    if (SDL_SetWindowFullscreen(win_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      std::fprintf(stderr, "pelko: cannot change full screen: %s\n", SDL_GetError());
    if (!on) SDL_SetWindowSize(win_, std::max(1, w_), std::max(1, h_));
  }
  void set_vsync(bool on) override {
    Window::set_vsync(on);
    SDL_RenderSetVSync(r_, on ? 1 : 0);
  }
  void center() override {
    SDL_SetWindowPosition(win_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  int display_w() const override { return mode().w; }
  int display_h() const override { return mode().h; }

 private:
  SDL_DisplayMode mode() const {
    SDL_DisplayMode m{};
    // SDL reports a failed lookup as a negative index, which becomes display 0. If the mode cannot
    // be read or is empty, 1920 by 1080 stands in, so callers get a positive size.
    int d = std::max(0, SDL_GetWindowDisplayIndex(win_));
    if (SDL_GetDesktopDisplayMode(d, &m) != 0 || m.w <= 0 || m.h <= 0) m.w = 1920, m.h = 1080;
    return m;
  }
  SDL_Window* win_;
  SDL_Renderer* r_;
};

class SdlPlatform : public Platform {
 public:
  SdlPlatform(SDL_Window* win, SDL_Renderer* r, int w, int h)
      : win_(win), r_(r), gfx_(r, true), w_(win, r, w, h) {
    gfx_.set_sizes(kSceneW, kSceneH, w, h);
    SDL_StartTextInput();
    last_ = SDL_GetPerformanceCounter();
    next_ = last_;
  }
  ~SdlPlatform() override {
    if (pad_.pad) SDL_GameControllerClose(pad_.pad);
    SDL_StopTextInput();
    SDL_DestroyRenderer(r_);
    SDL_DestroyWindow(win_);
    SDL_Quit();
  }
  bool ok() const { return gfx_.ok(); }
  Gfx& gfx() override { return gfx_; }
  Window& window() override { return w_; }
  std::unique_ptr<AudioDevice> make_audio() override {
    std::string why;
    auto dev = make_openal_device(&why);
    if (dev) return dev;
    // OpenAL is tried again at every call, but the reason for silence is printed once.
    if (!said_no_sound_)
      std::fprintf(stderr, "pelko: %s; running silent\n", why.c_str());
    said_no_sound_ = true;
    return std::make_unique<SilentDevice>();
  }
  bool poll(Input& in) override {
    if (!started_) pad_.open_first(in);  // a pad plugged in before the start
    started_ = true;
    // One mapping serves all events of this poll. A false from feed_event is remembered without
    // leaving the loop, so the events queued behind a quit still reach the input.
    PointerMap m = map_of(gfx_);
    bool go = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (!feed_event(e, in, m, &pad_)) go = false;
    return go;
  }
  // Paces the loop to 60 frames a second. The deadline moves on by whole periods from the last
  // deadline, not from now, so a slightly late frame is made up by a shorter wait. fps counts the
  // whole frame with its wait, fps_real the work alone: 4 ms of work gives 60 and 250.
  void wait_frame(double& fps, double& fps_real) override {
    const double freq = double(SDL_GetPerformanceFrequency());
    const Uint64 period = Uint64(freq / 60.0);
    Uint64 now = SDL_GetPerformanceCounter();
    double work = double(now - last_) / freq;
    next_ += period;
    // Far behind (a stall, a dragged window): start counting afresh.
    if (now > next_ + 4 * period) next_ = now;
    for (;;) {
      now = SDL_GetPerformanceCounter();
      // Leaving here first also keeps the unsigned next_ - now below from wrapping. With 10 ms
      // left the sleep is 8 ms (8.5 cut down), and the loop spins through the remainder because
      // SDL_Delay may oversleep.
      if (now >= next_) break;
      double left_ms = double(next_ - now) * 1000.0 / freq;
      if (left_ms > 2.0) SDL_Delay(Uint32(left_ms - 1.5));  // sleep, then spin the rest
    }
    double frame = double(now - last_) / freq;
    last_ = now;
    fps = frame > 0 ? std::min(1.0 / frame, 1000.0) : 60;
    fps_real = work > 0 ? 1.0 / work : 1000.0;
  }
  bool headless() const override { return false; }

 private:
  SDL_Window* win_;
  SDL_Renderer* r_;
  SdlGfx gfx_;
  SdlWindow w_;
  PadSlot pad_;
  bool started_ = false;
  bool said_no_sound_ = false;
  Uint64 last_ = 0, next_ = 0;
};

}  // namespace

std::unique_ptr<Platform> make_sdl_platform(int w, int h, std::string* err) {
  // Reads SDL_GetError, so it has to run before any clean-up call that could replace or clear the
  // message.
  auto fail = [&](const char* what) -> std::unique_ptr<Platform> {
    if (err) *err = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  w = std::max(1, w), h = std::max(1, h);
  // SDL reads this hint when a texture is created, so it must be set before the renderer's first
  // texture. "0" picks nearest-pixel scaling, which keeps pixel edges sharp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    auto p = fail("cannot start video");
    SDL_Quit();
    return p;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::fprintf(stderr, "pelko: no gamepads (%s)\n", SDL_GetError());
  SDL_Window* win = SDL_CreateWindow("Pelko", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) {
    auto p = fail("cannot make the window");
    SDL_Quit();
    return p;
  }
  SDL_Renderer* r =
      SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r) {
    auto p = fail("cannot make a renderer");
    SDL_DestroyWindow(win);
    SDL_Quit();
    return p;
  }
  SDL_RenderSetVSync(r, 0);
  auto p = std::make_unique<SdlPlatform>(win, r, w, h);
  // From here the platform object owns window and renderer. The message is built before the
  // return, since destroying p shuts SDL down.
  if (!p->ok()) {
    if (err) *err = std::string("cannot make the drawing targets: ") + SDL_GetError();
    return nullptr;
  }
  return p;
}

std::unique_ptr<Platform> make_headless_platform() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // No video subsystem: a software renderer on a plain surface.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, kSceneW, kSceneH, 32, SDL_PIXELFORMAT_ARGB8888);
  // A failed surface or renderer travels on as null, and HeadlessPlatform answers it with NullGfx,
  // so the caller gets a platform either way.
  SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
  return std::make_unique<HeadlessPlatform>(s, r);
}

}  // namespace pk
