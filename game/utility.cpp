/*
 * Small helpers that mostly read an instance or a number and hand back an answer. The combo scale
 * is the exception: it creates a popup, plays a sound and advances the caller's count.
 */
#include "game/utility.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/kind.h"
#include "engine/image.h"
#include "engine/world.h"
#include "game/kind_refs.h"
#include "game/sounds.h"
#include "game/globals.h"

namespace pelko {

bool outside_view(const pk::Instance& self) {
  if (!self.world) return false;
  const pk::Camera& c = self.world->camera;
  constexpr double margin = 16;
  // The comparisons are strict: with the view's left edge at 100, a right edge at 84 still counts
  // as inside and 83 as outside.
  return self.bbox_right() < c.x - margin || self.bbox_left() > c.x + c.w + margin ||
         self.bbox_bottom() < c.y - margin || self.bbox_top() > c.y + c.h + margin;
}

std::string string_add_zeros(double value, int digits) {
  // A counter read from a damaged store may hold anything; print it sanely.
  if (!std::isfinite(value)) value = 0;
  constexpr double most = 1e15;
  // Clamped before the cast, because converting a double beyond the range of long long is
  // undefined.
  value = std::fmax(-most, std::fmin(most, std::round(value)));
  long long v = (long long)value;
  if (digits < 0) digits = 0;
  if (digits > 32) digits = 32;
  std::string s = std::to_string(v < 0 ? -v : v);
  if (int(s.size()) < digits) s.insert(0, size_t(digits) - s.size(), '0');
  // The sign is not counted as a digit: (-7, 2) gives "-07".
  return v < 0 ? "-" + s : s;
}

void musicalscale(pk::World& world, double& hitpoint, const pk::Instance& victim, bool sound) {
  int step = hitpoint < 0 ? 0 : (hitpoint >= 7 ? 7 : int(std::floor(hitpoint)));
  double cx = (victim.bbox_left() + victim.bbox_right()) / 2.0;
  if (const pk::KindDesc* k = kinds::score.get())
    if (pk::Instance* popup = world.create(*k, std::round(cx - 8), std::round(double(victim.y))))
      popup->user(step);
  if (sound) {
    const char* name = snd::kick_ladder[6];  // the top of the ladder from 7 on
    // Step 7 keeps the last entry, as the ladder's indexes end at 6.
    if (step < 7) name = global.apariencia == 1 ? snd::step_on_enemy : snd::kick_ladder[step];
    world.audio.play(name, 5);
  }
  hitpoint += 1;
}

bool shows(const pk::Instance& i, const char* sprite_name) {
  const pk::Sprite* s = i.sprite_index;
  return s && s->name == sprite_name;
}

}  // namespace pelko
