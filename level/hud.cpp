// The level manager's head-up display, drawn at the camera while the level is
// played, and the pinned level clock.
#include <cstdio>

#include "engine/assets.h"
#include "engine/world.h"
#include "game/context.h"
#include "level/level_end.h"
#include "level/levelmanager.h"
#include "game/utility.h"
#include "game/globals.h"
#include "game/store.h"

namespace pelko {

namespace {

// The resource counters, top to bottom, in the order of their icon frames.
double* const resource_counters[] = {&global.madera,     &global.smile,      &global.piedra,
                                     &global.hierro,     &global.acero,      &global.oro,
                                     &global.rubi,       &global.diamante,   &global.fuego_rojo,
                                     &global.fuego_azul, &global.fuego_verde};

// A goal figure walks the level off and counts the clock into the score.
bool clear_running(const pk::World& w) {
  return w.any(goalpelko::desc()) || w.any(player_goal_orlan::desc()) ||
         w.any(player_goal_vetra::desc());
}

}  // namespace

void levelmanager::on_draw() {
  if (editor != 0) return;
  pk::Draw& d = world->draw;
  pk::Color saved_color = d.color;
  double saved_alpha = d.alpha;
  pk::HAlign saved_h = d.halign;
  pk::VAlign saved_v = d.valign;
  d.color = pk::c_white;
  d.alpha = 1;
  d.halign = pk::HAlign::left;
  d.valign = pk::VAlign::top;
  if (global.lives == 0 || level_of(*world).in_editor())
    draw_resource_hud();
  else
    draw_classic_hud();
  d.color = saved_color;
  d.alpha = saved_alpha;
  d.halign = saved_h;
  d.valign = saved_v;
  // Play never runs out of time: the clock is held at 110 in every frame, so
  // a goal's time tally always starts from there. While a goal figure counts
  // the clock down it is left alone, or the tally would never end.
  if (!clear_running(*world)) global.timer = 110;
}

void levelmanager::draw_resource_hud() {
  const pk::Camera& c = world->camera;
  const pk::Sprite* icons = world->assets.sprite("spr_hud_resources");
  double row = 33;
  int frame = 0;
  for (double* value : resource_counters) {
    world->draw.sprite(icons, frame++, c.x + 12, c.y + row);
    if (!counter_blinked_out(value, world->frame)) draw_counter(c.x + 22, c.y + row, *value);
    row += 10;
  }
  draw_counter(c.x + 182, c.y + 33, global.nivel, 2, 3);
  if (global.apariencia == 1)
    world->draw.sprite(world->assets.sprite("spr_hud_pmeter"), pmeter, c.x + 15, c.y + 26);
}

void levelmanager::draw_classic_hud() {
  const pk::Camera& c = world->camera;
  pk::Draw& d = world->draw;
  d.sprite(world->assets.sprite("spr_hud_face"), global.jugador, c.x + 11, c.y + 6);
  d.sprite(world->assets.sprite("spr_hud_lives"), global.liveleves, c.x + 68, c.y + 8);
  d.sprite(world->assets.sprite("spr_hud_coin"), 0, c.x + 15, c.y + 25);
  if (global.apariencia == 1)
    d.sprite(world->assets.sprite("spr_hud_pmeter"), pmeter, c.x + 15, c.y + 40);
}

void levelmanager::draw_counter(double px, double py, double value, double xs, double ys) {
  const pk::Font* f = world->assets.font("wdigits");
  if (!f) {
    static bool warned = false;
    if (!warned) std::fprintf(stderr, "pelko: the HUD font \"wdigits\" is missing\n");
    warned = true;
    return;
  }
  world->draw.text_font(f, px, py, string_add_zeros(value, 2), xs, ys);
}

}  // namespace pelko
