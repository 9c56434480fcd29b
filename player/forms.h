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

// The characters of the global `jugador`: 0 pelko, 1 dorvan, 2 quillo,
// 3 quilloette (anything else shows character 0).
const char* character_name(double jugador);
// The picture that shows a selector's strip for a character and appearance
// (the global `apariencia`; 1 is the style-one look): "pelko_small_walk" of
// character 2 in style one is "quillo_small_walk_v1".
std::string look_name(const std::string& strip, double jugador, double apariencia);
// The sprite of `strip` for the current character and appearance; the strip
// itself when that character has no such art.
const pk::Sprite* look_sprite(pk::Assets& a, const std::string& strip);
// The editor's start marker: the small walking picture (or the crouching one)
// of the selected character, or of character 0 in its style-one look while
// the appearance is 1.
const pk::Sprite* marker_sprite(pk::Assets& a, bool ducking);
// Standing still shows the idle strip of the form (breathing) in place of
// frame 0 of the walk strip: the frame for a count of frames spent standing.
std::string idle_strip(double form);
int idle_frame(int standing_frames);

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
