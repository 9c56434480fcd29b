// The spring marks the player's shelter; the shelter guard `spring253` keeps
// enemies off it: it bounces holdables, warns with the help arrow and hurts
// the player while a chaser stands at the shelter.
#pragma once
#include "game/restorable.h"
#include "engine/instance.h"

namespace pelko {

class spring : public pk::Instance, public restorable {
  PK_KIND(spring, pk::Instance)

 public:
  double heath = 10;
  double madera_requerida = 2;  // wood required

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override {
    PK_FIELDS(f, heath, madera_requerida, obj_generador, wings);
  }
  // Still, it has nothing to do, and far from the view it draws nothing.
  bool at_rest() const override;
};

class spring253 : public pk::Instance, public restorable {
  PK_KIND(spring253, pk::Instance)

 public:
  double ready = 0, ready2 = 0;
  double velocidad_temp = 0;
  double heath = 100;

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_end_step() override;
  void on_timer(int slot) override;
  void on_animation_end() override;
  void fields(pk::Fields& f) const override {
    PK_FIELDS(f, ready, ready2, obj_generador, velocidad_temp, heath);
  }

 private:
  void help_arrow();
};

}  // namespace pelko
