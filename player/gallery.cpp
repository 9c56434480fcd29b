/*
 * Draws a timed contact sheet of the player's art. The frame counter is the sole state: the draw
 * call works out page, character, form and look from it, then lays the idle strip and the listed
 * pose strips out in wrapping rows, without needing a player instance.
 */
#include "player/gallery.h"

#include <algorithm>
#include <string>

#include "engine/assets.h"
#include "engine/world.h"
#include "player/forms.h"

namespace pelko {

PK_DEFINE_KIND(pose_gallery)

void pose_gallery::on_draw() {
  static const Pose poses[] = {Pose::walk,      Pose::run,  Pose::jump, Pose::runjump, Pose::drop, Pose::skid,
                               Pose::climb,     Pose::swim, Pose::hold, Pose::duck,    Pose::duck_hold,
                               Pose::warp,      Pose::kick, Pose::goal, Pose::slide,   Pose::shoot};
  static const char* const forms[] = {"small", "big", "fire", "cap"};
  // Frames 0 to 49 all give page 0, and after page 31 it wraps to 0. At shown 170, (170 - 40) / 10
  // is page 13: character 1, form 2 ("fire"), look 1.
  int page = (std::max(0, shown - kLeadIn) / kFramesPerPage) % kPages;
  double character = page / 8, form = page / 2 % 4, look = page % 2 == 0 ? 2 : 1;
  pk::Assets& a = world->assets;
  pk::Draw& d = world->draw;
  const pk::Camera& c = world->camera;
  if (const pk::Font* f = a.font("font"))
    d.text_font(f, c.x + 6, c.y + 4,
                std::string(character_name(character)) + " - " + forms[int(form)] +
                    (look == 1 ? " - style one" : ""));
  // Strips left to right, a gap between poses, rows of 40 px.
  double x = 6, y = 18;
  auto strip = [&](const std::string& name) {
    const pk::Sprite* s = a.find_sprite(look_name(name, character, look));
    if (!s) return;
    // The whole strip must fit before the right margin, otherwise it starts a new row.
    if (x + s->count() * 17 > c.w - 4) x = 6, y += 40;
    for (int i = 0; i < s->count(); ++i, x += 17) d.sprite(s, i, c.x + x + s->xorig, c.y + y + s->yorig);
    x += 9;
  };
  strip(idle_strip(form));
  for (Pose p : poses) strip(pose_strip(p, form));
}

}  // namespace pelko
