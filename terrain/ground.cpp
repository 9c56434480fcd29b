/*
 * Runs the diggable ground tile and picks the frame that joins it to its neighbours. In the
 * editor, the scene start samples the cells around the tile and maps the pattern to a frame
 * number. In play, a press on the tile with the right tool and the player close by replaces it
 * with a column of `ground2` pieces. A timer keeps the sheet in line with the current stage, and
 * overlapping tiles are thinned out on contact.
 */
#include "terrain/ground.h"

#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/mathx.h"
#include "engine/world.h"
#include "game/context.h"
#include "entities/fireball.h"
#include "entities/physicsparent.h"
#include "game/globals.h"
#include "terrain/ground2.h"
#include "terrain/ground_chunks.h"
#include "terrain/ground_sheets.h"

#include "game/kind.h"
#include "game/kind_refs.h"

namespace pelko {

PELKO_DEFINE_KIND(ground, .activation = act::near_camera | act::kept_in_pause)

namespace {

// Which neighbouring cells hold the same kind: up, right, down, left and the diagonals. The `n`
// fields are the reverse, true when the cell is empty.
struct Around {
  bool u, r, d, l, ul, ur, dl, dr;
  // Emptiness two cells out, taken without the edge rule.
  bool nrr, nll, n2u, n2d, nrd, nur, nul, ndr, ndl;
  bool bottom_row;
};

Around look_around(const pk::Instance& self) {
  const pk::World& w = *self.world;
  const pk::KindDesc& k = self.kind();
  double x = self.x, y = self.y;
  double s = self.sprite_width() > 0 ? self.sprite_width() : 16;
  // Tests the tile's own mask moved by whole cells, so `at(1, -1)` is the cell up and to the
  // right.
  auto at = [&](int i, int j) { return w.place(self, x + i * s, y + j * s, k) != nullptr; };
  Around a{};
  a.u = at(0, -1), a.d = at(0, 1), a.l = at(-1, 0), a.r = at(1, 0);
  a.ul = at(-1, -1), a.ur = at(1, -1), a.dl = at(-1, 1), a.dr = at(1, 1);
  a.nrr = !at(2, 0), a.nll = !at(-2, 0), a.n2u = !at(0, -2), a.n2d = !at(0, 2);
  // Copied before the edge rule below, so a corner outside the scene still counts as empty in
  // these fields.
  a.nrd = !at(2, 1), a.nur = !a.ur, a.nul = !a.ul, a.ndr = !a.dr, a.ndl = !a.dl;
  // The scene's edges count as filled; the last column and row do not see
  // past the edge.
  if (x - s < 0) a.l = a.ul = a.dl = true;
  // With a scene 320 wide and 16 px cells, the last column has x = 304 and 320 > 320 fails, so its
  // right side stays empty; the first column has -16 < 0 and counts as filled on the left.
  if (x + s > w.scene_width) a.r = a.ur = a.dr = true;
  if (y - s < 0) a.u = a.ur = a.ul = true;
  if (y + s > w.scene_height) a.d = a.dr = a.dl = true;
  a.bottom_row = pk::feq(y, w.scene_height - s);
  return a;
}

// Goes from four filled sides down to none, and within each case from most filled corners to
// fewest. The order matters, as each test relies on the fuller ones above having failed.
int choose(const Around& a) {
  const bool B = a.bottom_row;
  // On the bottom row the second number is used, the frame the tile would get if the cells below
  // were filled. With up, right, left and both upper corners filled, 27 becomes 43, the fully
  // surrounded frame.
  auto pick = [B](int normal, int with_b) { return B ? with_b : normal; };
  const bool U = a.u, R = a.r, D = a.d, L = a.l;
  if (U && R && D && L) {
    const bool ur = a.ur, dr = a.dr, dl = a.dl, ul = a.ul;
    if (ur && dr && dl && ul) {
      if ((a.nrr && a.n2u) || (a.n2d && a.nrd)) return 49;
      if (a.nll && a.n2d) return 48;
      return 43;
    }
    if (ur && dr && dl) return 39;
    if (ur && dr && ul) return 40;
    // Reached only when both left corners are empty, as the three tests above took the other
    // cases.
    if (ur && dr) return 33;
    if (ur && dl && ul) return 41;
    if (ur && dl) return 37;
    if (ur && ul) return 36;
    if (ur) return 29;
    if (dr && dl && ul) return 42;
    if (dr && dl) return 34;
    if (dr && ul) return 38;
    if (dr) return 30;
    if (dl && ul) return 35;
    if (dl) return 31;
    if (ul) return 32;
    return 28;
  }
  if (U && R && D) {
    if (a.ur && a.dr && a.nrr) return 52;
    if (a.ur && a.dr) return 18;
    if (a.ur) return 16;
    if (a.dr) return 17;
    return 12;
  }
  if (U && R && L) {
    if (a.ur && a.ul) return pick(27, 43);
    if (a.ur) return pick(25, 39);
    if (a.ul) return pick(26, 42);
    return pick(15, 34);
  }
  if (U && R) {
    if (a.ur && a.ndr && a.nrr) return pick(54, 52);
    if (a.ur) return pick(8, 18);
    return pick(4, 17);
  }
  if (U && D && L) {
    if (a.dl && a.ul && a.nll) return 53;
    if (a.dl && a.ul) return 24;
    if (a.dl) return 22;
    if (a.ul) return 23;
    return 14;
  }
  if (U && D) return 45;
  if (U && L) {
    if (a.ul && a.ndl && a.nll) return pick(55, 53);
    if (a.ul) return pick(11, 24);
    return pick(7, 22);
  }
  if (U) return pick(0, 45);
  if (R && D && L) {
    if (a.dr && a.dl) return 21;
    if (a.dr) return 19;
    if (a.dl) return 20;
    return 13;
  }
  if (R && D) {
    if (a.dr && a.nur && a.nrr) return 50;
    if (a.dr) return 9;
    return 5;
  }
  if (R && L) return pick(46, 21);
  if (R) return pick(1, 9);
  if (D && L) {
    if (a.dl && a.nul && a.nll) return 51;
    if (a.dl) return 10;
    return 6;
  }
  if (D) return 2;
  if (L) return pick(3, 10);
  return pick(44, 2);
}

}  // namespace

int auto_tile(const pk::Instance& tile) {
  // The same frame as a tile with no neighbours away from the bottom row.
  if (!tile.world) return 44;
  return choose(look_around(tile));
}

// Gap between the two boxes, 0 when they touch or overlap. Gaps of 3 across and 4 down give 5.
// Without a valid box on both sides it falls back to the distance between origins.
double box_distance(const pk::Instance& a, const pk::Instance& b) {
  pk::Box p = a.box(), q = b.box();
  if (!p.valid || !q.valid) return pk::point_distance(a.x, a.y, b.x, b.y);
  double dx = std::max({0.0, q.l - p.r, p.l - q.r});
  double dy = std::max({0.0, q.t - p.b, p.t - q.b});
  return std::hypot(dx, dy);
}

pk::Instance* player_near(const pk::Instance& tile, double d) {
  pk::Instance* p = level_of(*tile.world).player();
  return p && box_distance(tile, *p) <= d ? p : nullptr;
}

void ground::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<ground>(&ground::touch_ground);
  t.on<PICO>(&ground::touch_pickaxe);
}

void ground::on_create() {
  build_ground_sheets(world->assets);
  sprite_index = world->assets.sprite(ground_stage_sheet(0));
  image_index = 0;
  image_speed = 0;
  // Starts on the sheet of stage 0; the timer swaps in the current stage's sheet right after.
  alarm[0] = 1;
}

// Every 60 frames the tile takes the sheet of the current stage.
void ground::on_timer(int slot) {
  if (slot != 0) return;
  sprite_index = world->assets.sprite(ground_stage_sheet(global.nivel));
  alarm[0] = 60;
}

pk::Color ground_tint() { return global.modo_noche == 1 ? pk::Color{0x8a9ad0} : pk::c_white; }

void ground::on_draw() {
  image_blend = ground_tint();
  // The tile draws itself only when the chunk drawing did not take it.
  if (!draw_in_chunk(*this)) draw_self();
}

void ground::on_scene_start() {
  // Outside the editor the frame is left as it was set.
  if (level_of(*world).in_editor()) image_index = auto_tile(*this);
}

void ground::on_step() {
  const pk::Input& in = world->input;
  if (in.button_pressed()) {
    pk::Box b = box();
    // The pointer is relative to the view, so the camera offset is added. The box test leaves out
    // the right and bottom edges, so a press on a shared edge picks one tile.
    double px = world->camera.x + in.pointer_x(), py = world->camera.y + in.pointer_y();
    if (b.valid && px >= b.l && px < b.r && py >= b.t && py < b.b) try_dig();
  }
}

// Of two overlapping tiles the lower one goes; tiles at one height both stay.
void ground::touch_ground(pk::Instance& other) {
  // y grows downwards, so the tile with the larger y destroys itself.
  if (other.y < y && !pk::feq(other.y, y)) destroy();
}

void ground::try_dig() {
  if (!alive() || !pk::feq(global.herramienta, 2)) return;
  if (player_near(*this, 16)) dig();
}

void ground::dig() {
  // Twenty pieces run from the tile's own cell down to y + 304, each showing the frame of its row.
  for (int i = 0; i < 20; ++i)
    if (ground2* g = world->create<ground2>(x, y + 16.0 * i)) g->image_index = i;
  long k = world->rng.irandom(5);
  // Row 13 (208 / 16) plus k, so k = 2 puts it at y + 240, inside the column just made.
  world->create<lave_draw>(x, y + 208 + 16.0 * double(k));
  destroy();
}

}  // namespace pelko
