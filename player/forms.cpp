/*
 * Turns the player's state into sprite names and sprites. A pose and a form give a strip name that
 * starts with "pelko_"; look_name then swaps in the selected character and appearance, and the
 * sprite lookups fall back to the plain strip when that art is absent. The collision masks, the
 * idle timing and the heart count stand apart from that path.
 */
#include "player/forms.h"

#include "engine/assets.h"
#include "engine/image.h"
#include "game/globals.h"

namespace pelko {

namespace {

const char* pose_word(Pose p) {
  switch (p) {
    case Pose::walk:
    case Pose::carry:  // carrying shows the walk strips
      return "walk";
    case Pose::run:
      return "run";
    case Pose::jump:
      return "jump";
    case Pose::runjump:
      return "runjump";
    case Pose::drop:
      return "jump_drop";
    case Pose::skid:
      return "skid";
    case Pose::climb:
      return "climb";
    case Pose::swim:
      return "swim";
    case Pose::hold:
      return "hold";
    case Pose::duck:
      return "duck";
    case Pose::duck_hold:
      return "duck_hold";
    case Pose::warp:
      return "warp";
    case Pose::kick:
      return "kick";
    case Pose::goal:
      return "goal";
    case Pose::slide:
      return "slide";
    case Pose::shoot:
      return "shoot";
  }
  // Reached by a value outside the enum, since the switch covers its enumerators.
  return "walk";
}

const char* form_word(double form) {
  if (form == 0) return "small";
  if (form == 2) return "fire";
  if (form == 3) return "cap";
  // Form 1 and any unlisted code end here. The comparisons are exact, so 2.5 is also "big".
  return "big";
}

// A mask of one transparent-free column range, built once into the asset
// bank when the art files do not bring it.
const pk::Sprite* mask(pk::Assets& a, const char* name, int top) {
  // Once added, the sprite is found by name on later calls, so art of that name from the files
  // wins over the built box.
  if (const pk::Sprite* s = a.find_sprite(name)) return s;
  pk::Sprite s;
  s.name = name;
  s.w = 16;
  s.h = 32;
  s.xorig = 8;
  s.yorig = 0;
  // Columns 3 to 12 are filled from top down to row 31: 10 by 14 pixels for the small box (top
  // 18), 10 by 26 for the big one (top 6).
  pk::Image img(16, 32);
  for (int y = top; y <= kMaskBottom; ++y)
    for (int x = kMaskLeft; x <= kMaskRight; ++x) img.at(x, y) = 0xFF000000;
  s.frames.push_back(img);
  // Needs the frame to be in place already, as the masks come from its pixels.
  s.build_masks();
  return a.add_sprite(std::move(s));
}

}  // namespace

std::string pose_strip(Pose pose, double form) {
  // Throwing shows the fire form's shoot strip whatever the form.
  if (pose == Pose::shoot) return "pelko_fire_shoot";
  return std::string("pelko_") + form_word(form) + "_" + pose_word(pose);
}

std::string pose_strip(Pose pose) { return pose_strip(pose, global.powerup); }

const char* character_name(double jugador) {
  static const char* const names[4] = {"pelko", "dorvan", "quillo", "quilloette"};
  for (int i = 0; i < 4; ++i)
    if (jugador == i) return names[i];
  return names[0];
}

std::string look_name(const std::string& strip, double jugador, double apariencia) {
  static const std::string own = "pelko_";
  // A strip without the "pelko_" prefix belongs to no character, so jugador is ignored and at most
  // "_v1" is added.
  if (strip.compare(0, own.size(), own) != 0) return apariencia == 1 ? strip + "_v1" : strip;
  std::string name(character_name(jugador));
  name.push_back('_');
  name.append(strip, own.size(), std::string::npos);
  if (apariencia == 1) name.append("_v1");
  return name;
}

const pk::Sprite* look_sprite(pk::Assets& a, const std::string& strip) {
  if (const pk::Sprite* s = a.find_sprite(look_name(strip, global.jugador, global.apariencia))) return s;
  return a.sprite(strip);
}

const pk::Sprite* marker_sprite(pk::Assets& a, bool ducking) {
  std::string strip = pose_strip(ducking ? Pose::duck : Pose::walk, 0);
  bool style_one = global.apariencia == 1;
  // In style one character 0 is forced, so a selected quillo still gives "pelko_small_walk_v1".
  if (const pk::Sprite* s = a.find_sprite(look_name(strip, style_one ? 0 : global.jugador, global.apariencia)))
    return s;
  return a.sprite(strip);
}

std::string idle_strip(double form) { return std::string("pelko_") + form_word(form) + "_idle"; }

// A cycle of 64 frames: 0 to 39 show frame 0, 40 to 63 show frame 1. A count of 104 leaves 40 and
// so shows frame 1.
int idle_frame(int standing_frames) { return standing_frames % 64 >= 40 ? 1 : 0; }

int heart_count(double vidas, double flecha) {
  // Written as negated tests so that NaN gives 0 too, and a zero flecha never reaches the
  // division.
  if (!(flecha > 0) || !(vidas > 0)) return 0;
  double n = vidas / flecha;
  // Counts up to the ceiling of n, at most 64: 9 over 2 is 4.5 and gives 5, while 8 over 2 gives
  // exactly 4.
  int c = 0;
  while (c < n && c < 64) ++c;
  return c;
}

const pk::Sprite* small_mask(pk::Assets& a) { return mask(a, "pelko_mask_small", kSmallTop); }
const pk::Sprite* big_mask(pk::Assets& a) { return mask(a, "pelko_mask_big", kBigTop); }

}  // namespace pelko
