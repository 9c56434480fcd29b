#include "level/levelmanager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/assets.h"
#include "level/level_end.h"
#include "level/weather.h"
#include "engine/kind.h"
#include "engine/mathx.h"
#include "engine/world.h"
#include "game/globals.h"
#include "entities/coin.h"
#include "entities/score.h"
#include "game/kind_refs.h"
#include "game/tables.h"
#include "game/sounds.h"
#include "level/coinchange.h"
#include "level/reserveitem.h"
#include "player/pelko.h"
#include "terrain/block_brick.h"
#include "terrain/ground.h"
#include "terrain/spring.h"

namespace pelko {

PK_DEFINE_KIND(levelmanager)

pk::Instance* levelmanager::watched(Watch w) {
  if (!world) return nullptr;
  if (world->next_id() != watch_seen_) {
    const pk::KindDesc* kinds[w_count] = {&pelko::desc(), &autoscroll::desc(),
                                          kinds::pelko_editor.get(), &player_goal_vetra::desc(),
                                          kinds::slider.get()};
    for (pk::Instance* i : world->created_since(watch_seen_))
      for (int k = 0; k < w_count; ++k)
        if (kinds[k] && i->is(*kinds[k])) watch_[k].push_back(i->id);
    watch_seen_ = world->next_id();
  }
  std::vector<int>& ids = watch_[w];
  std::erase_if(ids, [&](int wid) { return !world->find_any(wid); });
  for (int wid : ids)
    if (pk::Instance* i = world->find(wid)) return i;  // the first that is awake, as a scan would
  return nullptr;
}

pelko* levelmanager::player() { return static_cast<pelko*>(watched(w_player)); }

void levelmanager::on_create() {
  // The HUD is drawn in the manager's draw: in front of the level, behind the
  // pause autosave's notice (-100).
  depth = -90;
  // Switch or star time carried from the last scene hands the music to them.
  if (!(global.flipper > 0) && !(global.star > 0)) alarm[t_music] = 2;
  alarm[t_barrier] = 3;   // barrier off
  alarm[t_pmeter] = 15;  // p-meter tick
  world->camera.follow = id;
  world->camera.hborder = global.gw / 2 - 8;
  world->camera.vborder = global.gh / 2;
}

void levelmanager::on_scene_start() {
  world->camera.follow = id;
  world->camera.hborder = global.gw / 2 - 8;
  world->camera.vborder = global.gh / 2;
  if (global.levelmusic != levelmusic) {
    if (!global.levelmusic.empty()) world->audio.stop(global.levelmusic);
    global.levelmusic = levelmusic;
  }
  global.brontu = 0;
  if (leveltime > 0) {
    if (global.timer == 0) global.timer = leveltime;
    alarm[t_clock] = 50;
  }
  if (global.pelkostart == 0) {
    global.pelkostart = 1;
    kinds::pelkostart.create(*world, 0, 0);
  }
  if (global.flipper > 0) {
    user(u_switch_start);
    alarm[t_switch_end] = int(std::max(global.flipper, 30.0));
    global.flipper = 0;
  }
  if (global.star > 0) {
    if (pk::Instance* inv = kinds::invincibility.create(*world, x, y))
      inv->alarm[0] = int(std::max(global.star, 30.0));
    global.star = 0;
  }
}

void levelmanager::on_scene_end() {
  if (switchon == 1 && alarm[t_switch_end] > 0) global.flipper = alarm[t_switch_end];
  world->audio.stop(snd::pmeter);
}

void levelmanager::on_timer(int slot) {
  pk::Mixer& a = world->audio;
  pelko* p = player();
  switch (slot) {
    case t_music:  // start the level music
      // A saved level chooses its music after scene start (its loader runs
      // later): the track the game remembers as the last level's, and stops
      // when it differs, is the one this level plays.
      if (global.levelmusic != levelmusic) {
        if (!global.levelmusic.empty()) a.stop(global.levelmusic);
        global.levelmusic = levelmusic;
      }
      if (!levelmusic.empty() && !a.is_playing(levelmusic) && switchon == 0 && editor == 0 &&
          !watched(w_goal_vetra) && !kinds::deadpelko.exists(*world))
        a.play(levelmusic, snd::music_priority, true);
      break;
    case t_stop_music:
      if (!levelmusic.empty()) a.stop(levelmusic);
      break;
    case t_clock:  // the level clock
      if (!p) {
        alarm[t_clock] = 50;
      } else if (global.timer > 0 && editor == 0) {
        global.timer -= 1;
        alarm[t_clock] = 60;
        if (pk::feq(global.timer, 101)) alarm[t_hurryup] = 60;
        if (pk::feq(global.timer, 1)) alarm[t_timeout] = 60;
      }
      break;
    case t_hurryup:
      a.play(snd::hurryup, 50);
      break;
    case t_timeout:  // time-out
      if (p) {
        global.timer = 0;
        alarm[t_switch_end] = 1;
        // Without a death figure nothing would restart the level: keep the
        // player rather than leave a level that can only be quit.
        if (kinds::deadpelko.create(*world, p->x, p->y)) p->destroy();
      } else {
        alarm[t_timeout] = 1;
      }
      break;
    case t_barrier:
      barrier = 0;
      break;
    case t_pmeter:  // p-meter tick
      if (p) {
        if (std::fabs(p->hspeed) > run_speed && p->state == 1)
          pmeter = std::min(pmeter + 1, 6.0);
        else if (pmeter > 0 && slowdown == 2)
          pmeter -= 1;
      } else if (pmeter > 0) {
        pmeter -= 1;
      }
      slowdown = slowdown >= 2 ? 0 : slowdown + 1;
      if (pmeter == 6) {
        alarm[t_pmeter_hold] = 300;
        alarm[t_pmeter_blink] = 7;
        // The meter is only shown in the vetra style; only there does it whistle.
        if (global.apariencia == 1 && !a.is_playing(snd::pmeter)) a.play(snd::pmeter, 10, true);
      } else {
        alarm[t_pmeter] = 15;
      }
      break;
    case t_pmeter_hold:  // p-meter hold check
      if (pmeter >= 6) {
        if (p && std::fabs(p->hspeed) > run_speed && p->state < 2) {
          alarm[t_pmeter_hold] = 100;
        } else {
          pmeter = 5;
          alarm[t_pmeter] = 15;
        }
      }
      break;
    case t_pmeter_blink:  // p-meter blink
      if (p && std::fabs(p->hspeed) <= run_speed && p->state < 2) {
        a.stop(snd::pmeter);
        pmeter = 5;
        alarm[t_pmeter] = 15;
      } else if (pmeter > 5) {
        pmeter = pmeter == 6 ? 7 : 6;
        alarm[t_pmeter_blink] = 7;
      }
      break;
    case t_switch_end:  // end of the timed switch
      if (switchon == 1) {
        switchon = 0;
        user(u_swap);
        a.stop(snd::switchsong);
        pwarning = 0;
        pk::Instance* star = kinds::invincibility.first(*world);
        if (star && star->alarm[0] > 0) {
          star->alarm[2] = 2;
          a.play(snd::luster, snd::music_priority, true);
        } else {
          alarm[t_music] = 2;
        }
      }
      break;
    default:
      break;
  }
}

void levelmanager::on_user(int n) {
  pk::Mixer& a = world->audio;
  switch (n) {
    case u_remove_player:
      if (pelko* p = player()) p->destroy();
      for (autoscroll* i : world->all<autoscroll>()) i->destroy();
      break;
    case u_switch_start:  // start the timed switch
      if (switchon == 0) {
        switchon = 1;
        user(u_swap);
        alarm[t_stop_music] = 1;
        if (!a.is_playing(snd::switchsong)) a.play(snd::switchsong, snd::music_priority, true);
        a.stop(snd::luster);
      }
      break;
    case u_swap: {  // swap blocks and coins
      const pk::KindDesc* ice = &ICE::desc();
      const pk::KindDesc* coin = &::pelko::coin::desc();
      const pk::KindDesc* mark = &coinchange::desc();
      // Half a swap would lose the blocks: both kinds or nothing.
      if (!ice || !coin) break;
      // A swap is no purchase: the bricks it makes pay no creation charge
      // (and so cannot vanish for want of stone).
      double charging = global.cobrar;
      global.cobrar = 0;
      for (pk::Instance* i : world->all(*ice)) {
        world->create(*mark, i->x, i->y);
        i->destroy();
      }
      for (pk::Instance* i : world->all(*coin)) {
        world->create(*ice, i->x, i->y);
        i->destroy();
      }
      for (pk::Instance* i : world->all(*mark)) {
        world->create(*coin, i->x, i->y);
        i->destroy();
      }
      global.cobrar = charging;
      break;
    }
    case u_stop_music:
      if (!levelmusic.empty()) a.stop(levelmusic);
      a.stop(snd::luster);
      a.stop(snd::switchsong);
      break;
    case u_drop_reserve:  // drop the reserve item
      // The item stays in reserve when it cannot be dropped.
      if (global.reserveitem > 0 &&
          world->create<reserveitem>(world->camera.x + 184, world->camera.y + 8))
        global.reserveitem = 0;
      break;
    case u_hurryup:
      if (global.timer >= 1 && global.timer <= 100) a.play(snd::hurryup, 50);
      break;
    case u_follow: {  // follow target
      follow = 0;
      if (player()) break;
      pk::Instance* t = watched(w_editor_figure);
      if (!t) t = watched(w_goal_vetra);
      if (t) follow = t->id;
      break;
    }
    default:
      break;
  }
}

void levelmanager::on_keys() {
  // Enter: the pause autosave, which opens the pause menu when it is done.
  if (world->input.pressed(pk::vk::enter) && !kinds::guardando_pause.exists(*world) &&
      !kinds::menu_pausa.exists(*world))
    kinds::guardando_pause.create(*world, x, y);
}

void levelmanager::on_end_step() {
  note_new_instances();
  keep_shelter();
  pk::Input& in = world->input;
  int grab = int(global.lanzar_agarrar);
  if (global.key_br == 1) in.key_press(grab);
  if (pmeter < 6) world->audio.stop(snd::pmeter);
  // On Android 'T' toggles the run/grab latch.
  controllerparent* ctl = in.pressed(84) ? world->first<controllerparent>() : nullptr;
  if (ctl && ctl->modo_android == 1) {
    global.key_br = global.key_br == 1 ? 0 : 1;
    if (global.key_br == 0) in.key_release(grab);
  }
  user(u_follow);
  move_anchor();
  scroll_backgrounds();
  activation();
  pelko* p = player();
  if (barrier == 0 && p) screen_edges(p);
  hundred_coins(p);
  if (editor == 0 && pwarning == 0 && alarm[t_switch_end] >= 101 && alarm[t_switch_end] <= 119) {
    world->audio.play(snd::switch_alert, 40);
    pwarning = 1;
  }
  music_speed();
  keep_advert_awake();
}

void levelmanager::note_new_instances() {
  // The first pass looks at everything; later passes only at what is new.
  std::vector<pk::Instance*> fresh = world->created_since(scanned_ ? seen_id_ : 0);
  scanned_ = true;
  seen_id_ = world->next_id();
  const pk::KindDesc* advert = kinds::advert_controller.get();
  for (pk::Instance* i : fresh) {
    if (i->is<spring>()) springs_.push_back(i->id);
    if (advert && i->is(*advert) && !world->find_any(advert_)) advert_ = i->id;
  }
}

void levelmanager::keep_shelter() {
  // Only whether one is left matters: the gone are dropped from the end
  // until one still there is met (each is dropped once), not all looked up
  // every frame along a long level.
  while (!springs_.empty() && !world->find_any(springs_.back())) springs_.pop_back();
  if (!springs_.empty()) return;
  if (pk::Instance* s = world->create<spring>(shelter_x, shelter_y)) {
    s->depth = depth;
    springs_.push_back(s->id);
  }
  seen_id_ = world->next_id();
}

void levelmanager::move_anchor() {
  pelko* p = player();
  pk::Instance* target = world->find(follow);
  pk::Instance* marker = watched(w_autoscroll);
  if (marker) {
    if (p) {
      x = marker->x;
      y = marker->y;
    } else if (target) {
      x = target->x;
      y = target->y;
      world->camera.hspeed = world->camera.vspeed = 4;
    }
  } else if (p) {
    x = p->x;
    y = p->y;
  } else if (target) {
    x = target->x;
    y = target->y;
  }
  x = pk::round_half(x);
  y = pk::round_half(y);
}

void levelmanager::scroll_backgrounds() {
  pk::Background& b = world->backgrounds[0];
  // The night variant shows the theme's night picture; the theme stays the
  // day picture's name, which every rule compares.
  bool night = global.modo_noche == 1 && !b.picture.empty();
  if (!night) {
    b.shown.clear();
  } else if (b.shown.size() != b.picture.size() + 6 || b.shown.compare(0, b.picture.size(), b.picture) != 0) {
    b.shown = b.picture + "_night";
  }
  const pk::Camera& c = world->camera;
  b.x = c.x / 2;
  const pk::Sprite* s = b.picture.empty() ? nullptr : world->assets.find_sprite(b.picture);
  if (!s) return;
  double bh = s->h * b.yscale, sh = world->scene_height;
  if (bh > c.h && bh < sh) b.y = c.y * (sh - bh) / (sh - c.h);
}

void levelmanager::activation() {
  // The groups are the kinds' activation traits.
  const KindTables& t = tables();
  if (nopause == 1) {
    world->activate_kinds(t.kept_in_pause);
    return;
  }
  // Both costs follow what is near the camera: deactivation walks the active
  // instances only, and the region is answered by the collision grid.
  world->deactivate_kinds(t.near_camera);
  const pk::Camera& c = world->camera;
  world->activate_region(c.x - wake_left, c.y - wake_top, wake_w, wake_h);
}

void levelmanager::screen_edges(pelko* p) {
  if (world->input.pressed(pk::vk::space) && p->disablecontrols == 0) user(u_drop_reserve);
  const pk::Camera& c = world->camera;
  double lo = c.x + 5, hi = c.x + c.w - 5;
  // At an edge (on it or past it) the player is held there and loses his
  // speed towards it; the slide he rides stays under him.
  bool at_edge = false;
  if (p->x <= lo) {
    p->x = lo;
    if (p->hspeed < 0) p->hspeed = 0;
    at_edge = true;
  } else if (p->x >= hi) {
    p->x = hi;
    if (p->hspeed > 0) p->hspeed = 0;
    at_edge = true;
  }
  if (at_edge)
    if (pk::Instance* s = watched(w_slider)) s->x = p->x;
}

void levelmanager::hundred_coins(pelko* p) {
  if (!(global.coins > 99)) return;
  global.coins -= 100;
  double px = p ? p->x - 8 : x, py = p ? double(p->y) : double(y);
  if (pk::Instance* popup = world->create<score>(px, py)) popup->user(score::extra_life);
}

void levelmanager::music_speed() {
  pk::Mixer& a = world->audio;
  const std::string tracks[3] = {levelmusic, snd::luster, snd::switchsong};
  if (a.is_playing(snd::hurryup)) {
    for (const std::string& t : tracks)
      if (!t.empty() && a.is_playing(t)) {
        a.pause(t);
        if (paused_for_jingle_.empty()) paused_for_jingle_ = t;
        break;
      }
    return;
  }
  double pitch = global.timer >= 1 && global.timer <= 100 ? 1.25 : 1;
  for (const std::string& t : tracks)
    if (!t.empty()) a.set_pitch(t, pitch);
  if (!paused_for_jingle_.empty()) {
    a.resume(paused_for_jingle_);
    paused_for_jingle_.clear();
  }
}

void levelmanager::keep_advert_awake() {
  pk::Instance* ad = world->find_any(advert_);
  if (ad && !ad->active()) world->set_active(ad, true);
}

void levelmanager::fields(pk::Fields& f) const {
  PK_FIELDS(f, editor, leveltime, levelmusic, nopause, barrier, pmeter, slowdown, switchon,
            pwarning, canpause, follow);
}

}  // namespace pelko
