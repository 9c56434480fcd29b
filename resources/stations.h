// The upgrade stations at the far end of a saved level: the wizard sells
// health, the attack station sword strength, the axe station axe strength.
// A swing of the axe through a station is a purchase attempt in every frame
// it overlaps; a click on it is one attempt.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class station : public pk::Instance {
  PK_KIND(station, pk::Instance)

 public:
  void on_create() override;
  void on_step() override;

  // One purchase attempt; `by_axe` tells a swing from a click.
  virtual void attempt(bool by_axe) = 0;
  virtual bool affordable() const = 0;

 protected:
  // The block pedestal of level `level` with its cells offset by (dx, dy),
  // and the fixed base below it.
  void pedestal(double level, double dx, double dy, bool base);
  // The pulsing pointer over the station and an arrow at the player.
  void hint(const pk::KindDesc& arrow);
  void price(double icon_x, int icon, double value);
  bool swung_through() const;
  bool clicked() const;
};

class mago : public station {
  PK_KIND(mago, station)

 public:
  static constexpr double px = 9204, py = 400;
  void attempt(bool by_axe) override;
  bool affordable() const override;
  void on_draw() override;
};

class up_ataque : public station {
  PK_KIND(up_ataque, station)

 public:
  static constexpr double px = 9287, py = 400;
  void attempt(bool by_axe) override;
  bool affordable() const override;
  void on_draw() override;
};

class up_lenar : public station {
  PK_KIND(up_lenar, station)

 public:
  static constexpr double px = 9368, py = 400;
  enum Timer : int { cooldown = 0 };
  double espera = 0;
  void attempt(bool by_axe) override;
  bool affordable() const override;
  void on_timer(int slot) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, espera); }
};

// The offer of wood for a rewarded advert, when the axe station cannot be paid.
class up_watch_video : public pk::Instance {
  PK_KIND(up_watch_video, pk::Instance)

 public:
  static constexpr double px = 9398, py = 350;
  enum Timer : int { close = 0 };
  double pulsar = 0;
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, pulsar); }
};

// Arrows drawn at the player towards a goal; each lives a few frames and is
// made again while its reason holds.
class arrow_base : public pk::Instance {
  PK_KIND(arrow_base, pk::Instance)

 public:
  enum Timer : int { life = 0 };
  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;
  void on_draw() override;

 protected:
  virtual const pk::Instance* target() const = 0;
  virtual int frames() const { return 3; }
};

class flecha_lenar : public arrow_base {
  PK_KIND(flecha_lenar, arrow_base)
  const pk::Instance* target() const override;
};

class flecha_atacar : public arrow_base {
  PK_KIND(flecha_atacar, arrow_base)
  const pk::Instance* target() const override;
};

class flecha : public arrow_base {
  PK_KIND(flecha, arrow_base)
  const pk::Instance* target() const override;
  int frames() const override { return 10; }
  void on_draw() override;
};

// "*" and the value with at least two digits, as prices and counts show.
std::string starred(double value);
// The pulsing pointer's scale at game time `ms` (milliseconds since start).
double pulse_scale(double ms);
// The pointer over what the player can pay for, pulsing with the game clock.
void draw_pulsing_pointer(pk::World& w, double x, double y);
// Makes the stations whose points lie inside the level.
void place_stations(pk::World& w);

}  // namespace pelko
