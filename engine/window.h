// Window control. The SDL backend moves a real window; headless keeps values.
#pragma once

namespace pk {

class Window {
 public:
  virtual ~Window() = default;
  virtual void set_size(int w, int h) { w_ = w, h_ = h; }
  virtual void set_fullscreen(bool on) { fs_ = on; }
  virtual void set_vsync(bool on) { vsync_ = on; }
  virtual void center() {}
  virtual int display_w() const { return 1920; }
  virtual int display_h() const { return 1080; }
  virtual bool is_android() const { return false; }
  int width() const { return w_; }
  int height() const { return h_; }
  bool fullscreen() const { return fs_; }
  bool vsync() const { return vsync_; }

 protected:
  int w_ = 768, h_ = 432;
  bool fs_ = false, vsync_ = false;
};

}  // namespace pk
