// Ground tiles: 16 x 16 solid cells that pick their picture from the eight
// cells around them, and the digging that turns them into a mine shaft.
#pragma once
#include "engine/instance.h"
#include "game/families.h"

namespace pelko {

// The frame (0..55, never 47) for the tile's current surroundings: tiles of
// the caller's own kind in the eight cells around it, the scene's left, right,
// top and bottom beyond the edges counting as filled, and the bottom row
// drawn as if the row below were filled.
int auto_tile(const pk::Instance& tile);

// (While editing, the editor's re-tiling area gives the tiles under it fresh
// frames every frame.)
// The colour ground sheets are drawn in: white by day, a cool darker tint in
// the night variant of a level.
pk::Color ground_tint();
// Distance between two boxes (0 when they touch or overlap).
double box_distance(const pk::Instance& a, const pk::Instance& b);
// The player, when one exists within `d` px of the tile.
pk::Instance* player_near(const pk::Instance& tile, double d);

class ground : public solid {
  PK_KIND(ground, solid)

 public:
  double vida = 100;  // durability (not used by the tile itself)

  void on_create() override;
  void on_timer(int slot) override;
  void on_step() override;
  void on_scene_start() override;
  void on_draw() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, vida); }
  static void contacts(pk::ContactTable& t);

  // A pickaxe or a pointer press: digs when the player is near with the
  // shooting tool.
  void try_dig();
  void touch_pickaxe(pk::Instance&) { try_dig(); }
  // Opens the shaft: 20 underground cells downwards, a lava pool somewhere
  // 13 to 18 cells down, and the tile itself goes.
  void dig();

 private:
  void touch_ground(pk::Instance& other);
};

}  // namespace pelko
