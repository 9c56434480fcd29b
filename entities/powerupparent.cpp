/*
 * Gives items their shared wall turn and drawing, and offers free helpers to the item kinds. User
 * handler 3 is answered here and other numbers go on to physicsparent; the helpers keep no state
 * and work on a chaser, on global.vidas or on a plain number.
 */
#include "entities/powerupparent.h"

#include <cmath>
#include <cstdio>

#include "engine/world.h"
#include "entities/enemyparent.h"
#include "game/families.h"
#include "game/globals.h"
#include "game/kind_refs.h"

namespace pelko {

PK_DEFINE_ABSTRACT_KIND(powerupparent)

void powerupparent::on_user(int n) {
  if (n == 3) {
    item_wall_turn();
    return;
  }
  physicsparent::on_user(n);
}

void powerupparent::item_wall_turn() {
  const pk::KindDesc* muncher = kinds::muncher.get();
  const pk::KindDesc* sol = &solid::desc();
  const pk::KindDesc* gate_l = &onewaygate_left::desc();
  const pk::KindDesc* gate_r = &onewaygate_right::desc();
  // Each gate stands in just one of the two lists, and is pushed out of with one sign only; solids
  // and munchers count both ways.
  if (!wall_ahead({sol, muncher, gate_l}, {sol, muncher, gate_r})) return;
  hspeed = -hspeed;
  push_out(sol, +1);
  push_out(sol, -1);
  push_out(muncher, +1);
  push_out(muncher, -1);
  push_out(gate_l, +1);
  push_out(gate_r, -1);
}

void powerupparent::draw_item() {
  if (!sprite_index) return;
  double rx = std::round(double(x)), ry = std::round(double(y));
  world->draw.shadow(sprite_index, image_index, rx, ry, 1, 1, 0, global.shadows_obj);
  world->draw.sprite(sprite_index, image_index, rx, ry);
}

std::vector<const pk::KindDesc*> healing_targets() {
  std::vector<const pk::KindDesc*> out;
  for (const KindRef* k : {&kinds::rumbo_chase, &kinds::rumbo_chase_boss, &kinds::rumbo_chase_boss2,
                           &kinds::rumbo_chase_boss3})
    if (k->get()) out.push_back(k->get());
  return out;
}

void wear_chaser(pk::Instance& chaser, double amount) {
  // The chaser's own step defeats it once its health is gone.
  if (chaser.is<enemyparent>()) static_cast<enemyparent&>(chaser).heath -= amount;
}

void heal_player() {
  // The limit is tested before adding, so 4.999 becomes 5.001 and then stays.
  if (global.vidas < kHealBelow) global.vidas += kHealPerFrame;
}

std::string number_text(double v) {
  char buf[64];
  // Below 1e15 the fixed formats fit buf easily: 12 gives "12", 9.999 gives "10.00".
  if (!std::isfinite(v) || std::fabs(v) >= 1e15)
    std::snprintf(buf, sizeof buf, "%g", v);
  else if (std::floor(v) == v)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

double slow_down(double hspeed) {
  if (hspeed > 0) hspeed -= 0.1;
  // 0.05 became -0.05 above and is brought back here; the return then makes it 0, so the speed
  // cannot flicker around a stop.
  if (hspeed < 0) hspeed += 0.1;
  return std::fabs(hspeed) < 0.1 ? 0 : hspeed;
}

}  // namespace pelko
