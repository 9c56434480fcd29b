// The spine of a running level: the instance the camera follows; it runs the
// level clock, the music, the p-meter, the head-up display, the activation of
// instances near the camera, the screen edges, the 100-coin rule and the
// timed switch. Its `editor`, `barrier` and `pmeter` are on `levelparent`; `editor` tells every level kind whether
// the level is being edited (1) or played (0).
#pragma once
#include <string>
#include <vector>

#include "game/families.h"

namespace pelko {

class pelko;

class levelmanager : public levelparent {
  PK_KIND(levelmanager, levelparent)

 public:
  // Timer slots.
  enum : int {
    t_music = 0,        // start the level music
    t_stop_music = 1,
    t_clock = 2,        // the level clock's tick
    t_hurryup = 3,      // the hurry-up jingle
    t_timeout = 4,
    t_barrier = 6,      // the barrier goes
    t_pmeter = 7,       // p-meter tick
    t_pmeter_hold = 8,
    t_pmeter_blink = 9,
    t_switch_end = 10,  // end of the timed switch
  };
  // User handlers.
  enum : int {
    u_remove_player = 0,
    u_switch_start = 1,
    u_swap = 2,  // blocks become coins and coins blocks
    u_stop_music = 3,
    u_drop_reserve = 4,
    u_hurryup = 5,
    u_follow = 6,  // choose the camera's target
  };
  // The level clock ticks `frames` from now; -1 stops it.
  void clock_in(int frames) { alarm[t_clock] = frames; }
  // The hurry-up jingle plays `frames` from now.
  void hurry_up_in(int frames) { alarm[t_hurryup] = frames; }
  // The timed switch ends `frames` from now.
  void end_switch_in(int frames) { alarm[t_switch_end] = frames; }
  double leveltime = 0;    // time limit in clock units
  std::string levelmusic;  // the level's music (sound name); empty = none
  double slowdown = 0;     // 0, 1, 2 per p-meter tick; the meter drains at 2
  double pwarning = 0;     // 1 once the switch-ending warning sounded
  double canpause = 0;     // 1 once a loaded level may be paused
  int follow = 0;          // camera target when there is no player

  // The p-meter counts a player as running above this speed.
  static constexpr double run_speed = 2.5;
  // Where the shelter marker is put back when it is missing.
  static constexpr double shelter_x = 9424, shelter_y = 336;

  void on_create() override;
  void on_timer(int slot) override;
  void on_user(int n) override;
  void on_keys() override;
  void on_end_step() override;
  void on_draw() override;
  void on_scene_start() override;
  void on_scene_end() override;
  void fields(pk::Fields& f) const override;
  void stop_level_music() override { alarm[1] = 1; }

 private:
  // Kinds asked about every frame; their ids are kept from the instances
  // created since the last look, so asking costs nothing on a long level.
  enum Watch { w_player, w_autoscroll, w_editor_figure, w_goal_vetra, w_slider, w_count };
  pk::Instance* watched(Watch w);
  pelko* player();
  void music_speed();
  void keep_shelter();
  void move_anchor();
  void scroll_backgrounds();
  void activation();
  void screen_edges(pelko* p);
  void hundred_coins(pelko* p);
  void keep_advert_awake();
  void note_new_instances();
  void draw_resource_hud();
  void draw_classic_hud();
  void draw_counter(double x, double y, double value, double xs = 1, double ys = 1);

  std::vector<int> springs_;  // shelter markers seen so far (awake or asleep)
  int advert_ = 0;
  std::vector<int> watch_[w_count];
  int watch_seen_ = 0;
  int seen_id_ = 0;
  bool scanned_ = false;
  std::string paused_for_jingle_;  // the track the hurry-up jingle paused
};

}  // namespace pelko
