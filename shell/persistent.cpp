/*
 * Runs the one controller that outlives the scenes: it sets up globals, fonts, window and input,
 * reads the settings at game start and writes them at game end. A scene change passes through
 * several callbacks: on_scene_end() captures the old picture, on_scene_start() starts the hold
 * through user(0), alarm 1 freezes the new scene and alarm 0 ends the hold. The fields mode and
 * done carry that state to the draw methods, which fade the old picture to black and then uncover
 * the new scene. Other alarms time the message, the window set-up and the logo's wait.
 */
#include "shell/persistent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/mathx.h"
#include "engine/world.h"
#include "game/kind_refs.h"
#include "level/levelmanager.h"
#include "game/globals.h"
#include "shell/scenes.h"
#include "shell/settings.h"

namespace pelko {

PK_DEFINE_KIND(persistent)

persistent* controller(pk::World& w) { return w.first<persistent>(); }

static const pk::Font* load_font(pk::World& w, const char* name) {
  const pk::Font* f = w.assets.font(name);
  if (!f) std::fprintf(stderr, "pelko: there is no font \"%s\"; its text is not drawn\n", name);
  return f;
}

void persistent::on_create() {
  // One controller for the whole run: coming back to the first scene finds it.
  for (persistent* other : world->all<persistent>())
    if (other != this) {
      // Leaves before the globals below are touched, so a second controller does not reset a
      // running game.
      destroy();
      return;
    }
  // The class name hides the base class's flag of the same name, so the flag is written in full.
  this->pk::Instance::persistent = true;
  depth = -1000000;  // the captured frame and the debug text cover everything
  visible = true;
  const StartOptions& opt = start_options();
  modo_android = (world->window.is_android() || opt.touch) ? 1 : 0;

  Globals& g = global;
  g.controles_tactiles = 1;
  g.norva_style = 0;
  g.modo_noche = 0;
  g.shadows_obj = 0.25;
  g.apariencia = 2;
  g.key_br = 0;

  init_globals();

  g.gw = 384;
  g.gh = 216;
  g.shallihold = 0;
  g.levelmusic = "music_gameover";

  g.font = load_font(*world, "font");
  g.wdigits = load_font(*world, "wdigits");
  g.time_digits_white = load_font(*world, "time_digits_white");
  g.numbers_start = load_font(*world, "numbers_start");
  world->draw.font = g.font;

  std::string dir = opt.data_dir;
  if (!dir.empty()) {
    // Paths are built by plain joining, as in settings_path(), so a folder must end in "/"; an
    // empty one stays empty and gives bare file names.
    if (dir.back() != '/') dir += '/';
    if (!pk::dir_exists(dir)) pk::dir_create(dir);
  }
  g.directorio = dir;

  world->input.set_map('X', pk::vk::shift);
  world->input.set_map('Z', pk::vk::control);

  gamepad = world->input.pad_connected() ? 1 : 0;
  leftstick = {};

  pk::g_epsilon = 0.00001;

  // on_draw_overlay() puts the scene on the screen itself.
  world->gfx.auto_scene = false;
}

std::string persistent::settings_path() const { return global.directorio + "Settings.dat"; }

void persistent::on_game_start() {
  apply_settings(read_settings(settings_path()).settings, *this);
  // Alarm 5 sets full screen and sizes the window from the controller's fields, so the settings
  // are applied first.
  alarm[5] = 1;
  world->audio.play("snd_coin", 0, false);
  alarm[4] = 200;
}

void persistent::on_game_end() {
  world->input.key_release(pk::vk::control);
  world->input.key_release(key_code(global.lanzar_agarrar));
  write_settings(settings_path(), current_settings(*this));
  // A level still on its way to the disk is written before the game goes.
  pk::flush_written_files();
}

void persistent::on_timer(int slot) {
  switch (slot) {
    case 0: {  // end of the transition hold
      mode = 0;
      has_back = false;
      back = pk::Image();
      // With no start banner, resetting done makes the overlay begin black and clear over 30
      // draws. With one, done stays near 1, so the scene shows at once and is not reactivated
      // here.
      if (!kinds::pelkostart.exists(*world)) {
        done = 0;
        world->activate_all();
      }
      break;
    }
    case 1: {  // freeze the new scene, all but the start banner
      world->deactivate_all(this);
      if (const pk::KindDesc* banner = kinds::pelkostart.get()) world->activate_kind(*banner);
      break;
    }
    case 2:
      world->window.center();
      break;
    case 3:
      message.clear();
      break;
    case 4:
      start_sidefade(*world, "rm_title");
      break;
    case 5:
      world->window.set_fullscreen(fullscreen != 0);
      user(1);
      break;
    case 6:
      world->audio.play("snd_switch_alert", 0, false);
      break;
    default:
      break;
  }
}

void persistent::on_user(int n) {
  switch (n) {
    case 0:
      done = 0;
      mode = 1;
      // 30 matches the 1/30 that on_draw_overlay() adds per draw, so the old picture has gone
      // black when the hold ends.
      alarm[0] = 30;
      break;
    case 1: {  // size the window
      if (filter >= 0 && filter <= 4 && filter == std::floor(filter)) {
        s = filter + 1;
      } else {
        std::fprintf(stderr, "pelko: window scale %s is not 0 to 4; the window keeps scale %s\n",
                     pk::number_to_text(filter).c_str(), pk::number_to_text(s).c_str());
      }
      world->window.set_vsync(vsync != 0);
      int w = int(global.gw * s), h = int(global.gh * s);
      world->window.set_size(w, h);
      world->gfx.set_sizes(int(global.gw), int(global.gh), w, h);
      alarm[2] = 1;
      break;
    }
    case 2:
      add_direction_keys();
      break;
    case 3:
      add_action_keys();
      break;
    case 4:
      remove_direction_keys();
      break;
    case 5:
      remove_action_keys();
      break;
    default:
      break;
  }
}

void persistent::show_message(const std::string& text, int frames) {
  message = text;
  // With frames at 0 or below the alarm is off, and the text stays until Alt is released or
  // another message replaces it.
  alarm[3] = frames > 0 ? frames : -1;
}

void persistent::on_step() {
  if (!pad_looked_) {
    pad_looked_ = true;
    // on_create() has already asked once; this second look, in the first step, can only turn the
    // gamepad on.
    if (world->input.pad_connected()) gamepad = 1;
  }
  translate_gamepad();
  if (world->input.released(pk::vk::alt) && alarm[3] <= 0) message.clear();
}

void persistent::on_scene_end() {
  const std::string& sc = world->scene_name;
  if (sc == "rm_editor" || sc == "rm_guardabot") global.apariencia = 2;
  mode = 1;
  back = world->gfx.capture_scene();
  has_back = true;
  global.modo_noche = 0;
  alarm[1] = 1;
}

void persistent::on_scene_start() {
  pk::Camera& c = world->camera;
  c.w = global.gw;
  c.h = global.gh;
  c.vborder = global.gh / 2;
  if (levelmanager* lm = world->first<levelmanager>()) {
    c.follow = lm->id;
    // 384 / 2 - 8 is 184 on each side, which leaves 16 columns between the borders; the 192 used
    // without a level manager leaves none.
    c.hborder = global.gw / 2 - 8;
  } else {
    c.follow = 0;
    c.hborder = global.gw / 2;
  }
  if (mode == 1) user(0);
}

void persistent::on_draw() {
  pk::Draw& d = world->draw;
  const pk::Camera& c = world->camera;
  if (mode == 1 && has_back) d.image(back, std::floor(c.x), std::floor(c.y), false);
  draw_onscreen_keys();
  d.color = pk::c_white;
  d.alpha = 1;
  d.font = global.font;
  d.valign = pk::VAlign::top;
  if (!message.empty()) {
    d.halign = pk::HAlign::left;
    d.text(c.x, c.y, message);
  }
  if (showfps == 1) {
    d.halign = pk::HAlign::right;
    d.text(c.x + c.w - 2, c.y + 206,
           "FPS: " + pk::num_text(std::round(world->fps)) +
               " MAX FPS: " + pk::num_text(std::round(world->fps_real)));
    d.halign = pk::HAlign::left;
  }
}

void persistent::on_draw_overlay() {
  // The scene image is put on the screen by whole pixels: at an unusable
  // filter the window kept its scale, so the picture keeps it too.
  double k = s;
  world->gfx.scene_to_screen(port_x * k, port_y * k, global.gw * k, global.gh * k, false);
  // While mode is 1 the black grows with done, reaching 0.5 after 15 draws; afterwards it shrinks
  // as done climbs from 0 again.
  double a = mode == 1 ? done : 1 - done;
  if (a > 1e-6)
    world->draw.rect_color(0, 0, world->gfx.screen_w(), world->gfx.screen_h(), pk::c_black,
                           std::min(1.0, a), false);
  done = std::min(1.0, done + 1.0 / 30);
}

void persistent::fields(pk::Fields& f) const {
  PK_FIELDS(f, mode, done, s, vk_movimientos, vk_saltos, modo_android, message, showfps, port_x,
            port_y, gamepad, leftstick, fullscreen, filter, vsync, mobile_keys);
  // The captured picture itself is not listed, only whether there is one.
  f.add("back", has_back ? 1 : -1);
}

}  // namespace pelko
