// The player's forms (the global `powerup`: 0 small, 1 big, 2 fire, 3 cap),
// their collision masks and the sprite selectors that map a pose to the strip
// of the current form. Goal, door and editor figures call single selectors.
#pragma once
#include <string>

namespace pk {
class Assets;
struct Sprite;
}  // namespace pk

namespace pelko {

enum class Pose {
  walk,
  carry,
  run,
  jump,
  runjump,
  drop,
  skid,
  climb,
  swim,
  hold,
  duck,
  duck_hold,
  warp,
  kick,
  goal,
  slide,
  shoot
};

// The strip name of `pose` for form code `form`. Forms 0, 1, 2 use the
// small / big / fire strips; the cap (3) has strips of its own look; the
// reserved codes, which no item produces, fall back to the big strips.
std::string pose_strip(Pose pose, double form);
// The same for the current global `powerup`.
std::string pose_strip(Pose pose);

// Collision masks: the origin lies 32 px above the bottom row of the box, so
// standing on a top at height h puts the player at y = h - 32. The small box
// (form 0 and ducking) is lower at the top than the big one.
constexpr int kMaskLeft = 3, kMaskRight = 12;  // sprite columns, origin at column 8
constexpr int kSmallTop = 18, kBigTop = 6, kMaskBottom = 31;
const pk::Sprite* small_mask(pk::Assets& a);
const pk::Sprite* big_mask(pk::Assets& a);

// Hearts drawn over the player: health over the health upgrade level, one
// icon per started heart (4.2 hearts show five).
int heart_count(double vidas, double flecha);

}  // namespace pelko
