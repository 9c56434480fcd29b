// The player's death figures and the star power.
//
// A death figure replaces the player in place, hops, falls out of the view
// and then either returns the editor to editing or restarts the level.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class deadpelko : public pk::Instance {
  PK_KIND(deadpelko, pk::Instance)

 public:
  enum : int { hop_slot = 0, back_slot = 1 };
  static constexpr int kHopDelay = 30, kBackDelay = 120;
  static constexpr double kHop = -3.5, kGravity = 0.2, kFall = 4;

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_draw() override;

 protected:
  virtual bool fell() const { return false; }
};

// The figure of a fall out of the scene: it plays its sound at the hop and
// leaves the scene around it as it was.
class deadpelko_fall : public deadpelko {
  PK_KIND(deadpelko_fall, deadpelko)

 protected:
  bool fell() const override { return true; }
};

// After a death: back to editing when the level was being test-played in the
// editor (through the play/edit toggle's request-edit handler), otherwise the
// restart of the level (or the game-over screen when no life is left outside
// saved-level play).
void return_after_death(pk::World& w);

// The star power: it follows the player for 600 frames, makes him flash and
// knocks out every enemy he touches.
class invincibility : public pk::Instance {
  PK_KIND(invincibility, pk::Instance)

 public:
  enum : int { end_slot = 0, sparkle_slot = 1, flash_slot = 2 };
  static constexpr int kLength = 600, kWarning = 420, kSparkle = 10, kFlash = 4;
  double hitpoint = 0;  // the combo scale of its defeats

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_scene_end() override { destroy(); }
  void fields(pk::Fields& f) const override { PK_FIELDS(f, hitpoint); }
  static void contacts(pk::ContactTable& t);

 private:
  void touch_shell(pk::Instance& s);
  void touch_enemy(pk::Instance& e);
};

// The start banner: the level waits behind it for a moment when it begins.
class pelkostart : public pk::Instance {
  PK_KIND(pelkostart, pk::Instance)

 public:
  enum : int { show_slot = 0, go_slot = 1 };
  static constexpr int kShow = 30, kGo = 60;
  std::string text;  // shown in the start font; empty in this game

  void on_create() override;
  void on_timer(int slot) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, text); }
};

}  // namespace pelko
