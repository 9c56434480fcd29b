// The block family: bumps from below, breaking into shards, contents.
#pragma once
#include <string>

#include "game/restorable.h"
#include "engine/instance.h"

namespace pelko {

class blockparent : public pk::Instance, public restorable {
  PK_KIND(blockparent, pk::Instance)

 public:
  // Timer slots.
  enum : int { t_bump_down = 0, t_bump_end = 1, t_break = 2 };
  // User handlers: what a hit does (a kind's own reaction), start a bump.
  enum : int { u_hit = 0, u_bump = 1 };

  // Its drawing (and the editor's marker on it) covers its own cell only.
  static constexpr int draw_reach = 16;
  double ready = 0;                // 0 idle; 1 a bump runs or the block is spent
  int mysolid = 0;                 // the solid companion on the block's cell
  std::string tipo = "spr_shard";  // shard sprite
  double w_wings = 0;              // `wings` and `obj_generador` come with the restore record
  double heath = 0;                // durability against the chasing enemy
  double sprout = 0;               // contents code
  double vida = 5;
  std::string shard;
  double rest_y = 0;  // the height a bump returns to

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_end_step() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void on_draw() override;
  void fields(pk::Fields& f) const override;
  static void contacts(pk::ContactTable& t);
  bool at_rest() const override;

  // Starts a bump (user handler 1): up for 4 frames, down for 4, then idle.
  void bump();
  // Breaks the family way on the next frame (timer slot 2).
  void break_soon() { alarm[t_break] = 1; }
  // The family break: the break sound, four shards from the quarters, gone.
  void break_apart();
  void touch_player(pk::Instance& other);

 protected:
  virtual const char* picture() const { return "spr_blockparent"; }
  virtual bool has_companion() const { return true; }
  // Depth while playing: in front while it moves.
  virtual void update_depth();
  // The depth it keeps while still in play.
  virtual double still_depth() const { return 9; }
  // Keeps the companion on the block's cell.
  void follow_companion();
};

// The chasing enemies wear a block down by touching it: each chaser takes
// `per_chaser` and each first boss `per_boss` of `heath` per frame, and is
// thrown up. Returns true when the block wore out (heath below 1) and is gone.
bool wear_by_chasers(pk::Instance& block, double& heath, double per_chaser, double per_boss);

}  // namespace pelko
