/*
 * Sells upgrades for wood and smiles and guides the player to them. station::on_step turns a swing
 * or a click into attempt(), where the subclass checks affordable(), takes the price, raises its
 * level and stores the changed values together. The on_draw methods do more than paint: they
 * advance global.nivel, make pedestal blocks and create arrows, so progress depends on the
 * stations being drawn. When wood is short, up_lenar puts up an up_watch_video offer instead.
 */
#include "resources/stations.h"

#include <algorithm>
#include <cmath>

#include "editor/common.h"
#include "engine/adverts.h"
#include "engine/assets.h"
#include "engine/mathx.h"
#include "engine/world.h"
#include "entities/red_coin.h"
#include "entities/swings.h"
#include "game/globals.h"
#include "game/kind_refs.h"
#include "game/sounds.h"
#include "game/store.h"
#include "game/utility.h"
#include "player/pelko.h"
#include "resources/mercader.h"
#include "terrain/block.h"
#include "terrain/spring.h"

namespace pelko {

PK_DEFINE_ABSTRACT_KIND(station)
PK_DEFINE_KIND(mago)
PK_DEFINE_KIND(up_ataque)
PK_DEFINE_KIND(up_lenar)
PK_DEFINE_KIND(up_watch_video)
PK_DEFINE_ABSTRACT_KIND(arrow_base)
PK_DEFINE_KIND(flecha_lenar)
PK_DEFINE_KIND(flecha_atacar)
PK_DEFINE_KIND(flecha)

namespace {

constexpr double price_row = 360;
constexpr int icon_wood = 0, icon_smile = 1;  // frames of the resource icons

// Time is derived from the frame counter at 60 frames a second, so the pulse follows game frames
// rather than a wall clock: frame 90 is 1500 ms.
double game_ms(const pk::World& w) { return double(w.frame) * 1000.0 / 60.0; }

// Without a global font the text uses whichever font is current; either way the previous font is
// restored.
void draw_text(pk::World& w, double x, double y, const std::string& s) {
  pk::Draw& d = w.draw;
  const pk::Font* saved = d.font;
  if (global.font) d.font = global.font;
  d.text(x, y, s);
  d.font = saved;
}

}  // namespace

std::string starred(double value) {
  std::string s(1, '*');
  s.append(string_add_zeros(value, 2));
  return s;
}

// Time is cut into windows of 90 ms. Even windows stay within 0.001 of normal size and odd ones
// jump to 1.4: 30 ms gives about 1.0009, 100 ms gives 1.4.
double pulse_scale(double ms) {
  if (long(std::floor(ms / 90)) % 2 == 0) return 1 + 0.001 * std::sin(2 * M_PI * ms / 90);
  return 1.4;
}

void draw_pulsing_pointer(pk::World& w, double px, double py) {
  const double s = pulse_scale(game_ms(w));
  w.draw.sprite_ext(w.assets.sprite("spr_station_pointer"), 0, px, py, s, s, 0, pk::c_white, 1);
}

// A kind that already has an instance is skipped, so a second call adds no duplicates. A level
// 9300 wide gets mago at 9204 and up_ataque at 9287, but not up_lenar at 9368.
void place_stations(pk::World& w) {
  auto put = [&w](const pk::KindDesc& k, double px, double py) {
    if (px < w.scene_width && !w.any(k)) w.create(k, px, py);
  };
  put(mago::desc(), mago::px, mago::py);
  put(up_ataque::desc(), up_ataque::px, up_ataque::py);
  put(up_lenar::desc(), up_lenar::px, up_lenar::py);
}

// --- stations ---

void station::on_create() {
  // The picture (and so the box a click or a swing meets) is there from the
  // start, whether or not the station shows yet.
  set_sprite((std::string("spr_") + kind_name()).c_str());
  image_speed = 0.1;
  depth = 5;
}

bool station::swung_through() const { return world->place_meeting(*this, x, y, hacha::desc()); }

bool station::clicked() const {
  return world->input.button_pressed() && pointer_over(*world, *this);
}

void station::on_step() {
  if (swung_through()) attempt(true);
  // A swing and a click in the same step are two attempts; alive() covers a station that was
  // destroyed during the first.
  if (alive() && clicked()) attempt(false);
}

// Cells grow leftwards and down with the level, up to 3 rows of 5: level 2 gives 2 by 2, level 4
// gives 3 rows of 4. Each cell is drawn and also gets a block on every call, while the base is
// only drawn.
void station::pedestal(double level, double dx, double dy, bool base) {
  const pk::Sprite* flip = world->assets.sprite("spr_flipblock");
  const int rows = int(std::min(level, 3.0)), cols = int(std::min(level, 5.0));
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      const double cx = x + dx - 16 * (i + 1), cy = y + dy + 16 * j;
      world->draw.sprite(flip, 0, cx, cy);
      block::create_one_frame(*world, cx, cy);
    }
  if (!base) return;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) world->draw.sprite(flip, 1, x + 32 - 16 * (i + 1), y - 16 + 16 * j);
}

// Every call makes a new arrow. The arrows passed here live 3 frames, so they vanish soon after
// the calls stop.
void station::hint(const pk::KindDesc& arrow) {
  draw_pulsing_pointer(*world, x, y);
  if (pelko* p = world->first<pelko>()) world->create(arrow, p->x, p->y);
}

void station::price(double icon_x, int icon, double value) {
  world->draw.sprite(world->assets.sprite("spr_hud_resources"), icon, icon_x, price_row);
  draw_text(*world, x + 10, price_row, starred(value));
}

// --- the wizard: health ---

bool mago::affordable() const {
  // The same price is due in both wood and smiles: at flecha 2 it is 6 of each. attempt() and
  // on_draw repeat this formula, so the three must change together.
  const double p = global.flecha * 3;
  return global.madera >= p && global.smile >= p;
}

// A swing that overlaps for several frames buys again in each while the player can pay, and the
// price climbs: from flecha 1 it takes 3, then 6, then 9.
void mago::attempt(bool) {
  if (!affordable()) return;
  const double p = global.flecha * 3;
  global.madera -= p;
  global.smile -= p;
  global.flecha += 1;
  world->audio.play(snd::correct, 5);
  store_write({{"flecha", global.flecha}, {"madera", global.madera}, {"smile", global.smile}});
}

void mago::on_draw() {
  // Stage rules first: they hold whether or not the wizard shows yet.
  if (global.flecha > 1 && global.nivel == 4) global.nivel = 5;
  // This follows the rule above in the same draw, so flecha 5 at stage 4 passes through 5 to 6 at
  // once. Leaving stage 5 keeps the boss from being created again on the next draw.
  if (global.flecha > 4 && global.nivel == 5) {
    global.nivel = 6;
    kinds::rumbo_chase_boss.create(*world, x, y);
  }
  if (global.nivel <= 3) return;
  pedestal(global.flecha, 48, -32, true);
  draw_self();
  world->draw.sprite(world->assets.sprite("spr_hud_resources"), icon_smile, x - 10, price_row);
  price(x - 20, icon_wood, global.flecha * 3);
  if (affordable()) hint(flecha_atacar::desc());
}

// --- the attack station: sword strength ---

bool up_ataque::affordable() const {
  const double p = global.ataque * 2;
  // The stage test matches the one in on_draw. The station can be hit before it is shown, and
  // without the test it would sell while hidden.
  return global.nivel > 2 && global.madera >= p && global.smile >= p;
}

void up_ataque::attempt(bool) {
  if (!affordable()) return;
  const double p = global.ataque * 2;
  global.madera -= p;
  global.smile -= p;
  global.ataque += 1;
  world->audio.play(snd::correct, 5);
  store_write({{"ataque", global.ataque}, {"madera", global.madera}, {"smile", global.smile}});
}

void up_ataque::on_draw() {
  if (global.nivel <= 2) return;
  pedestal(global.ataque, 48, -32, true);
  draw_self();
  price(x - 10, icon_wood, global.ataque * 2);
  world->draw.sprite(world->assets.sprite("spr_station_sword"), int(global.ataque), x - 35,
                     price_row);
  if (affordable()) hint(flecha_atacar::desc());
}

// --- the axe station: axe strength ---

bool up_lenar::affordable() const { return global.madera >= global.lenar; }

// The cooldown of 60 steps starts even when the attempt fails, so a swing overlapping for several
// frames counts once. The price is the current level: 4 wood at lenar 4 leaves 0 wood and lenar 5.
// If the wood is short, an existing offer is kept and an advert is loaded if none is ready;
// otherwise a new offer is made.
void up_lenar::attempt(bool by_axe) {
  if (espera != 0) return;
  espera = 1;
  alarm[cooldown] = 60;
  if (affordable()) {
    global.madera -= global.lenar;
    global.lenar += 1;
    world->audio.play(snd::correct, 5);
    store_write({{"lenar", global.lenar}, {"madera", global.madera}});
    return;
  }
  pk::Adverts& ads = pk::adverts();
  if (world->any(up_watch_video::desc())) {
    if (!ads.rewarded_interstitial_loaded()) ads.load_rewarded_interstitial();
    return;
  }
  if (ads.rewarded_interstitial_loaded()) {
    if (pk::Instance* o = world->create(up_watch_video::desc(), x, y)) o->depth = depth - 1;
    return;
  }
  // This x lasts only until the offer's first on_step, which moves it to its fixed place.
  world->create(up_watch_video::desc(), by_axe ? x - 90 : x, y);
  ads.load_rewarded_interstitial();
}

void up_lenar::on_timer(int slot) {
  if (slot == cooldown) espera = 0;
}

void up_lenar::on_draw() {
  // The rules are chained in rising order, so one draw can pass several stages: lenar 5 at stage 1
  // goes to 2 and then 3.
  if (global.lenar > 2 && global.nivel == 1) global.nivel = 2;
  if (global.lenar > 4 && global.nivel == 2) global.nivel = 3;
  if (global.ataque > 4 && global.nivel == 3) global.nivel = 4;
  // From stage 7 on the merchant keeps his stand beside the axe station.
  if (global.nivel >= 7 && !world->any(mercader::desc())) world->create<mercader>(x + 108, y);
  pedestal(global.lenar, 49, -33, global.nivel > 1);
  draw_self();
  world->draw.sprite(world->assets.sprite("spr_station_axe"), int(global.lenar), x - 35, price_row);
  price(x - 10, icon_wood, global.lenar);
  if (affordable()) hint(flecha_lenar::desc());
}

// --- the watch-video offer ---

void up_watch_video::on_create() {
  // Below stage 3 the offer removes itself before it gets a picture.
  if (global.nivel < 3) {
    destroy();
    return;
  }
  set_sprite("spr_up_watch_video");
  image_speed = 0;
  depth = 4;
}

// A release acts only if an earlier press on the offer set pulsar and the pointer is over it
// again.
void up_watch_video::on_step() {
  x = px;
  y = py;
  const pk::Input& in = world->input;
  const double mx = world->camera.x + in.pointer_x();
  const bool over = pointer_over(*world, *this);
  if (in.button_pressed() && over) pulsar = 1;
  if (in.button_released()) {
    if (pulsar == 1 && over) {
      pulsar = 0;
      // The right part closes the offer and the rest asks for the video. With x at 9398 the border
      // is 9378, in scene coordinates because the camera offset is already in mx.
      if (mx > x - 20) {
        destroy();
        return;
      }
      pk::Adverts& ads = pk::adverts();
      if (ads.rewarded_video_loaded())
        ads.show_rewarded_video();
      else
        ads.load_rewarded_video();
    }
    // A release anywhere restarts the 200-step countdown to closing, unless it has just closed the
    // offer.
    alarm[close] = 200;
  }
}

void up_watch_video::on_timer(int slot) {
  if (slot == close) destroy();
}

void up_watch_video::on_draw() {
  draw_self();
  world->draw.sprite(world->assets.sprite("spr_hud_resources"), icon_wood, 9363, 343);
  // This is the amount advert_controller grants for a rewarded video, so the two formulas must
  // stay equal.
  draw_text(*world, 9373, 343, starred(global.lenar * 5));
  draw_text(*world, x - 65, y - 15, "watch video?");
}

// --- arrows ---

void arrow_base::on_create() {
  depth = -100;
  image_speed = 0;
  // frames() is virtual, so a subclass sets its own lifetime: 10 for flecha, 3 for the others.
  alarm[life] = frames();
  set_sprite((std::string("spr_") + kind_name()).c_str());
}

void arrow_base::on_step() {
  if (pelko* p = world->first<pelko>()) {
    x = p->x;
    y = p->y;
  }
  // Aimed after the move to the player, so the angle starts from his current position; without a
  // target the last angle stays.
  if (const pk::Instance* t = target()) image_angle = pk::point_direction(x, y, t->x, t->y);
}

void arrow_base::on_timer(int slot) {
  if (slot == life) destroy();
}

void arrow_base::on_draw() { draw_self(); }

const pk::Instance* flecha_lenar::target() const { return world->first<up_lenar>(); }
const pk::Instance* flecha_atacar::target() const { return world->first<up_ataque>(); }
const pk::Instance* flecha::target() const { return world->first<spring>(); }

void flecha::on_draw() {
  draw_self();
  // Alignment is shared draw state, so it is restored after the centred text.
  pk::HAlign saved = world->draw.halign;
  world->draw.halign = pk::HAlign::center;
  draw_text(*world, x, y - 20, "help");
  world->draw.halign = saved;
}

}  // namespace pelko
