// Scene decorations of the themes: the storm (rain and lightning), the
// colour-cycling backdrop and the autoscroll marker.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class stormmaker : public pk::Instance {
  PK_KIND(stormmaker, pk::Instance)

 public:
  enum : int { lightning = 0, rain_sound = 1 };
  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_scene_end() override;
  void on_draw() override {}
};

class rain : public pk::Instance {
  PK_KIND(rain, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
};

class lightningsheet : public pk::Instance {
  PK_KIND(lightningsheet, pk::Instance)

 public:
  double rising = 1;  // 1 while the flash grows
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, rising); }

 private:
  double bolt_x_ = 0;
  int bolt_ = 0;
};

class bg : public pk::Instance {
  PK_KIND(bg, pk::Instance)

 public:
  double scheme = 0;  // 0, 1 or 2
  double phase = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, scheme, phase); }
  // The colour of the backdrop for a scheme and phase.
  static pk::Color colour(int scheme, double phase);
};

class autoscroll : public pk::Instance {
  PK_KIND(autoscroll, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override {}
};

// Puts the decorations a loaded level's theme asks for into the scene: the
// storm at night in the forest, the autoscroll at night on the airship.
void place_theme_decorations(pk::World& w, const std::string& background, bool night,
                             double start_x, double start_y);

}  // namespace pelko
