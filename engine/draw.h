// Drawing for handlers: sprites, rectangles, lines and sprite-font text, with
// the camera applied in the draw pass (scene target) and not in the overlay.
#pragma once
#include <string>
#include <string_view>

#include "engine/gfx.h"
#include "engine/image.h"

namespace pk {

struct Camera;

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

class Draw {
 public:
  Draw(Gfx& g, const Camera& cam) : gfx_(g), cam_(cam) {}
  void set_target(Target t);
  Target target() const { return target_; }

  void sprite(const Sprite* s, double frame, double x, double y);
  void sprite_ext(const Sprite* s, double frame, double x, double y, double xscale, double yscale,
                  double angle, Color tint, double alpha, bool inverted = false);
  // A black copy at the shadow opacity, 3 px right and 3 px down.
  void shadow(const Sprite* s, double frame, double x, double y, double xscale, double yscale,
              double angle, double alpha);
  void sprite_part(const Sprite* s, double frame, int sx, int sy, int sw, int sh, double x,
                   double y, double xscale = 1, double yscale = 1, Color tint = c_white,
                   double alpha = 1);
  void image(const Image& img, double x, double y, bool blend = true);
  void rect(double x1, double y1, double x2, double y2, bool outline = false);
  void rect_color(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline);
  void line(double x1, double y1, double x2, double y2);

  // Text in the current font; '#' starts a new line.
  void text(double x, double y, std::string_view s);
  void text_ext(double x, double y, std::string_view s, double xscale, double yscale,
                double angle = 0);
  void text_font(const Font* f, double x, double y, std::string_view s, double xscale = 1,
                 double yscale = 1);
  int text_width(std::string_view s) const;
  int text_height(std::string_view s) const;

  const Font* font = nullptr;
  Color color = c_white;
  double alpha = 1;
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::top;

 private:
  double ox() const;
  double oy() const;
  Gfx& gfx_;
  const Camera& cam_;
  Target target_ = Target::Scene;
};

}  // namespace pk
