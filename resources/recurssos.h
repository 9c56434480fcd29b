// The resource controller: loads the whole store when a level scene starts,
// advances the progression stage as the player reaches goals, keeps chasers
// coming from stage 5 on and saves the stage with an autosave.
#pragma once
#include "engine/instance.h"

namespace pelko {

class KindRef;

class recurssos : public pk::Instance {
  PK_KIND(recurssos, pk::Instance)

 public:
  enum Timer : int { stage_save = 1 };

  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;

  // The store into the globals, in the order the game has always read it.
  static void load_store();
  // The stage rules of one frame, in order; returns how many matched.
  int advance_stage(double px, double py);

 private:
  bool stations_placed_ = false;
  void spawn_chaser_pair(double px, double py);
  void spawn(const KindRef& kind, double px, double py, double order = 0);
};

}  // namespace pelko
