#include "entities/physicsparent.h"

#include <algorithm>
#include <cmath>

#include "engine/mathx.h"
#include "engine/world.h"
#include "game/context.h"
#include "game/families.h"
#include "game/kind_refs.h"

namespace pelko {

PK_DEFINE_KIND(physicsparent)

namespace {
// A push-out or climb loop never moves an entity further than this in one
// frame, so an entity buried in a long wall cannot stall the frame.
constexpr int kMostPixels = 512;
}  // namespace

void physicsparent::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  // Blocks are built in a folder above this one.
  if (const pk::KindDesc* blocks = kinds::blockparent.get())
    t.set(blocks, [](pk::Instance& s, pk::Instance& o) {
      static_cast<physicsparent&>(s).touch_block(o);
    });
  // Touching a solid does nothing in the base; `touch_solid` is left out of
  // the table so that every entity does not pay a query for it each frame.
  // A kind that needs the contact names it in its own table.
}

// A bumped block throws up whatever touches it.
void physicsparent::touch_block(pk::Instance& other) {
  if (other.vspeed < 0) vspeed = kPopSpeed;
}

double physicsparent::water_flag() const {
  return level_of(*world).underwater() ? 1 : 0;
}

void physicsparent::physics_step() {
  swimming = water_flag();
  user(3);
  user(4);
}

void physicsparent::on_step() { physics_step(); }

void physicsparent::on_user(int n) {
  if (n == 3) wall_turn();
  if (n == 4) vertical_step();
}

bool physicsparent::any_in(double l, double t, double r, double b, Families fams,
                           bool precise) const {
  for (const pk::KindDesc* k : fams)
    if (k && world->in_rect(l, t, r, b, *k, precise, this)) return true;
  return false;
}

bool physicsparent::wall_ahead(Families moving_right, Families moving_left) const {
  int l = bbox_left(), r = bbox_right(), t = bbox_top(), b = bbox_bottom();
  if (hspeed > 0) return any_in(r, t + 1, r + 1, b - 4, moving_right, false);
  if (hspeed < 0) return any_in(l - 1, t + 1, l, b - 4, moving_left, false);
  return false;
}

void physicsparent::push_out(const pk::KindDesc* fam, int side) {
  if (!fam) return;
  for (int n = 0; n < kMostPixels; ++n) {
    int col = side > 0 ? bbox_right() : bbox_left();
    if (!world->in_rect(col, bbox_top() + 4, col, bbox_bottom() - 4, *fam, true, this)) return;
    x += side > 0 ? -1.0 : 1.0;
  }
}

void physicsparent::wall_turn() {
  const pk::KindDesc* block = kinds::block.get();
  const pk::KindDesc* held = kinds::enemyparent_held.get();
  const pk::KindDesc* muncher = kinds::muncher.get();
  const pk::KindDesc* sol = &solid::desc();
  const pk::KindDesc* gate_l = &onewaygate_left::desc();
  const pk::KindDesc* gate_r = &onewaygate_right::desc();
  if (!wall_ahead({sol, block, held, muncher, gate_l}, {sol, block, held, muncher, gate_r})) return;
  hspeed = -hspeed;
  push_out(sol, +1);
  push_out(block, +1);
  push_out(sol, -1);
  push_out(block, -1);
  push_out(muncher, +1);
  push_out(muncher, -1);
  push_out(gate_l, +1);
  push_out(gate_r, -1);
}

// y + floor((y - bottom) - 0.9) above the support's y puts a whole-pixel box's
// bottom row right on the support; a box at a fractional height would land
// one row short and hover, so the box's own exclusive bottom is used, which
// gives the same place for whole heights.
double physicsparent::snapped_y(double support_y) const {
  pk::Box b = box();
  if (!b.valid) return support_y + std::floor((double(y) - bbox_bottom()) - 0.9);
  return support_y - (b.b - double(y));
}

pk::Instance* physicsparent::landing_support() const {
  pk::Instance* sup = world->in_rect(bbox_left(), bbox_bottom(), bbox_right(),
                                     bbox_bottom() + vspeed, solidtop::desc(), false, this);
  return sup && bbox_bottom() < sup->yprevious + kSnapWindow ? sup : nullptr;
}

bool physicsparent::on_ground() const {
  const pk::KindDesc& top = solidtop::desc();
  int l = bbox_left(), r = bbox_right(), b = bbox_bottom();
  return (world->in_rect(l, b + 1, r, b + 1, top, false, this) &&
          !world->in_rect(l, b - 4, r, b - 4, top, false, this)) ||
         world->in_rect(l, b + 1, r, b + 1, slopeparent::desc(), true, this);
}

void physicsparent::vertical_step() {
  const pk::KindDesc& slope = slopeparent::desc();

  // Landing snap: a landing support puts our bottom row right on it.
  if (vspeed >= 0) {
    pk::Instance* sup = landing_support();
    if (sup && !level_of(*world).editing()) y = snapped_y(sup->y);
    vspeed = std::min(vspeed, kFallAir);
  }

  // Step down a slope.
  if (world->in_rect(bbox_left(), bbox_bottom(), bbox_right(), bbox_bottom() + 4, slope, true,
                     this) &&
      !world->in_rect(bbox_left(), bbox_bottom() - 4, bbox_right(), bbox_bottom() - 4, slope, true,
                      this) &&
      pk::feq(vspeed, 0))
    y += 4;

  // Climb a slope.
  if (world->in_rect(bbox_left(), bbox_bottom() - 4, bbox_right(), bbox_bottom(), slope, true,
                     this) &&
      !world->in_rect(bbox_left(), bbox_bottom() - 8, bbox_right(), bbox_bottom() - 8, slope, true,
                      this)) {
    for (int n = 0; n < kMostPixels && world->in_rect(bbox_left(), bbox_bottom() - 4, bbox_right(),
                                                      bbox_bottom(), slope, true, this);
         ++n)
      y -= 1;
  }

  if (on_ground()) {
    gravity = 0;
    if (vspeed > 0) vspeed = 0;
  } else if (!pk::feq(swimming, 1)) {
    gravity = kGravityAir;
    vspeed = std::min(vspeed, kFallAir);
  } else {
    gravity = kGravityWater;
    vspeed = std::min(vspeed, kFallWater);
  }

  // Ceiling: stop rising when a solid or a bottom gate lies in this frame's rise.
  if (vspeed < 0) {
    double t = bbox_top();
    if (any_in(bbox_left() + 1, t + vspeed - 1, bbox_right() - 1, t - 1,
               {&solid::desc(), &onewaygate_bottom::desc()}, true))
      vspeed = 0;
  }

  // Gone below the scene: removed in play, kept while editing.
  if (bbox_top() - 16 > world->scene_height && !level_of(*world).editing()) destroy();
}

}  // namespace pelko
