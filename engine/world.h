// The world: the instances of the running scene and the fixed frame.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"
#include "engine/draw.h"
#include "engine/gfx.h"
#include "engine/grid.h"
#include "engine/input.h"
#include "engine/instance.h"
#include "engine/random.h"
#include "engine/window.h"

namespace pk {

class Assets;

struct Background {
  std::string picture;  // sprite name; empty = none
  // Drawn in place of `picture` when set and known (a night look, say);
  // whatever asks which picture the scene has still reads `picture`.
  std::string shown;
  bool visible = false, foreground = false, htiled = true, vtiled = false;
  double x = 0, y = 0, hspeed = 0, vspeed = 0, xscale = 1, yscale = 1, alpha = 1;
  double parallax = 0;  // 0: fixed to the scene; 1: fixed to the camera
};

struct Camera {
  double x = 0, y = 0, w = 384, h = 216;
  int follow = 0;  // instance id; 0 none
  double hborder = 192, vborder = 108;
  double hspeed = -1, vspeed = -1;  // most pixels per frame; -1 unlimited
  bool clamp = true;                // keep inside the scene
};

struct Placement {
  std::string kind;
  double x = 0, y = 0;
};

struct SceneDef {
  std::string name;
  double width = 384, height = 216;
  Color color = c_black;
  std::vector<Placement> instances;
  std::vector<Background> backgrounds;
  std::function<void(World&)> code;  // runs after the placed instances exist
};

class World {
 public:
  World(Gfx& gfx, Mixer& audio, Input& input, Window& window, Assets& assets);
  ~World();
  Gfx& gfx;
  Mixer& audio;
  Input& input;
  Window& window;
  Assets& assets;
  Draw draw;
  Random rng;

  // --- scenes ---
  void add_scene(SceneDef s);
  bool has_scene(const std::string& name) const;
  void goto_scene(const std::string& name);  // at the end of this frame
  void restart_scene() { goto_scene(scene_name); }
  bool scene_change_pending() const { return !next_scene_.empty(); }
  std::string scene_name;
  double scene_width = 384, scene_height = 216;
  Color scene_color = c_black;
  Camera camera;
  std::array<Background, 8> backgrounds;

  // --- running ---
  void start(const std::string& first_scene);  // build it, game start, scene start
  void step();                                  // one frame, logic and drawing
  void end();                                   // game end handlers
  uint64_t frame = 0;
  double fps = 60, fps_real = 60;
  bool quit_requested = false;

  // --- instances ---
  template <class K>
  K* create(double x, double y) {
    return static_cast<K*>(create(K::desc(), x, y));
  }
  Instance* create(const KindDesc& k, double x, double y);
  Instance* create(const std::string& kind_name, double x, double y);
  void destroy(Instance* i);
  Instance* find(int id) const;
  template <class K>
  K* find_as(int id) const {
    Instance* i = find(id);
    return i && i->is<K>() ? static_cast<K*>(i) : nullptr;
  }
  bool exists(int id) const { return find(id) != nullptr; }
  // Like find(), but also finds a deactivated instance (alive, not running).
  Instance* find_any(int id) const;
  // The id the next created instance will get; instances created later have
  // ids at or above it.
  int next_id() const { return next_id_; }
  // Alive instances (active or not) with an id at or above `first_id`, by id.
  std::vector<Instance*> created_since(int first_id) const;
  // Active instances of a family, in creation order.
  std::vector<Instance*> all(const KindDesc& family) const;
  template <class K>
  std::vector<K*> all() const {
    std::vector<K*> out;
    for (Instance* i : all(K::desc())) out.push_back(static_cast<K*>(i));
    return out;
  }
  int count(const KindDesc& family) const;
  // While the scene is drawn: the instances of this draw pass in the order
  // they draw (empty outside it), and a number no other pass of any world
  // has. A kind may draw several of its own at once with these.
  const std::vector<Instance*>& draw_pass() const;
  uint64_t draw_pass_number() const { return draw_pass_number_; }
  bool any(const KindDesc& family) const { return first(family) != nullptr; }
  Instance* first(const KindDesc& family) const;
  template <class K>
  K* first() const {
    return static_cast<K*>(first(K::desc()));
  }
  int instance_count() const { return int(alive_count_); }  // alive, active or not

  // --- collision queries (active instances only) ---
  // Would `self` at (px, py) overlap an instance of `family`? First by id.
  Instance* place(const Instance& self, double px, double py, const KindDesc& family) const;
  bool place_meeting(const Instance& self, double px, double py, const KindDesc& family) const {
    return place(self, px, py, family) != nullptr;
  }
  std::vector<Instance*> place_all(const Instance& self, double px, double py,
                                   const KindDesc& family) const;
  Instance* at_point(double px, double py, const KindDesc& family, bool precise = true,
                     const Instance* notme = nullptr) const;
  Instance* in_rect(double x1, double y1, double x2, double y2, const KindDesc& family,
                    bool precise = false, const Instance* notme = nullptr) const;
  std::vector<Instance*> all_in_rect(double x1, double y1, double x2, double y2,
                                     const KindDesc& family, bool precise = false,
                                     const Instance* notme = nullptr) const;
  Instance* on_line(double x1, double y1, double x2, double y2, const KindDesc& family,
                    bool precise = false, const Instance* notme = nullptr) const;
  Instance* nearest(double px, double py, const KindDesc& family,
                    const Instance* notme = nullptr) const;
  bool overlap(const Instance& a, double ax, double ay, const Instance& b) const;

  // --- activation ---
  void deactivate_all(const Instance* keep = nullptr);
  void activate_all();
  void deactivate_kind(const KindDesc& family);
  void deactivate_kinds(const std::vector<const KindDesc*>& families);  // in one pass
  void activate_kind(const KindDesc& family);
  void activate_kinds(const std::vector<const KindDesc*>& families);  // in one pass
  void activate_region(double x, double y, double w, double h, bool inside = true);
  void deactivate_region(double x, double y, double w, double h, bool inside = true,
                         const Instance* keep = nullptr);
  void set_active(Instance* i, bool on);
  // Grows whenever an activation call may have woken instances, so a caller
  // that keeps its own record of what it woke knows when that record is stale.
  uint64_t activation_serial() const { return activation_serial_; }

  // --- rest ---
  // An instance at rest (its kind's at_rest() holds and its phases would do
  // nothing) lies at least kRestView pixels outside the view and watches
  // kRestWatch pixels around its box for change.
  static constexpr double kRestView = 128, kRestWatch = 32;
  bool resting(const Instance& i) const { return i.resting_; }
  bool rest_allowed = true;  // off: nothing ever rests (for comparing in tests)
  size_t resting_count() const { return resting_count_; }

  // --- hooks the game sets ---
  std::function<void(nlohmann::json&)> dump_globals;
  // Run as every frame begins and after it has ended (scene change and
  // removals done).
  std::function<void()> frame_begins, frame_ends;
  nlohmann::json dump() const;
  void flush_grid() const;  // files moved instances; queries call it
  void moved(Instance* i);
  void timed(Instance* i) const;  // its timer slots were reached

  // Plain scans, for checking the grid in tests.
  std::vector<Instance*> scan_rect(double l, double t, double r, double b, const KindDesc& family,
                                   bool precise, const Instance* notme) const;
  bool use_grid = true;

 private:
  void build_scene(const std::string& name);
  void change_scene();
  void run_handler(void (Instance::*handler)(), Handler h);
  void run_timers();
  void run_motion();
  void run_contacts();
  // When the awake members of the families of an instance's contact entries
  // (those present this phase) are few: what of them touches it, by id.
  bool touching_few_(const Instance& i, const ContactTable& t, uint64_t stamp,
                     std::vector<Instance*>& out) const;
  void run_animation();
  void draw_frame();
  static void by_id(std::vector<Instance*>& v);
  // Puts in id order a list sorted by id up to `sorted_upto`, the rest
  // appended after: the tail is sorted and merged in.
  static void merge_tail_by_id(std::vector<Instance*>& v, size_t sorted_upto);
  void update_camera();
  static double clamp_step(double d, double most);
  std::vector<std::string> audio_playing_() const;
  void draw_backgrounds(bool foreground);
  void reap();
  void drop_dead_from_active_list_();
  void drop_dead_from_timer_list_();
  std::vector<Instance*> snapshot() const;  // active, by id
  // Runs fn for every instance active as a phase begins, by id, without a
  // copy of the list: should the list change under the walk (a handler asks
  // for it and it is put in order), the walk goes on over the list as it was.
  template <class F>
  void each_in_phase(F&& fn);
  mutable std::vector<Instance*> phase_;
  mutable bool in_phase_ = false, phase_kept_ = false;
  void keep_phase_list_() const;
  const std::vector<Instance*>& actives() const;
  // The phases' list: active instances not at rest, by id (kept like the
  // active list: woken ones merged in, the rest dropped when asked).
  const std::vector<Instance*>& busy() const;
  void mark_busy_(Instance* i) const;
  mutable std::vector<Instance*> busy_;
  mutable bool busy_sorted_ = true, busy_dirty_ = false;
  mutable size_t busy_upto_ = 0;
  // Put to sleep: taken out of the census (and its neighbours told) at the
  // next settling, unless woken again before.
  void sleep_(Instance* i);
  void settle_dozing_() const;
  mutable std::vector<Instance*> dozing_;

  // --- rest ---
  Box watch_box_(const Instance& i) const;
  Box rest_view_() const;
  // What rest asks of the instance itself: still, far from the view, its
  // kind's answer yes, nothing animating that a handler would see or drawn.
  bool rests_by_itself_(const Instance& i) const;
  // That, and nothing around it that acts or that a contact would be run for.
  bool can_rest_(Instance& i) const;
  void rest_(Instance* i) const;
  // Out of rest, its animation caught up (unless it is about to go).
  void unrest_(Instance* i, bool catch_up = true) const;
  void wake_(Instance* i) const;    // and back into the phases
  void wake_rung_() const;          // wakes the watchers the grid rang
  void settle_rest_();              // the frame's end: who comes to rest
  void wake_near_view_() const;
  void wake_at_pointer_() const;
  // Wakes the resting ones whose kind has handler h (all: h_all).
  void wake_all_(uint32_t h = h_all) const;
  mutable std::unordered_map<const KindDesc*, int> resting_kinds_;
  mutable size_t resting_count_ = 0;
  mutable std::vector<Instance*> late_;  // woken during a phase, still to visit
  mutable int phase_id_ = 0;            // the instance the phase is at
  uint64_t anim_count_ = 0;             // animation phases run
  static bool animate_once(double& index, double speed, int n);
  static double caught_up(const Instance& i, uint64_t steps);
  std::vector<Instance*> draw_order() const;
  bool drawn_off_view(const Instance& i) const;
  mutable std::vector<Instance*> drawn_;
  const std::vector<Instance*>* draw_pass_ = nullptr;
  uint64_t draw_pass_number_ = 0;
  void mark_active(Instance* i) const;
  mutable std::vector<Instance*> active_list_;
  // The instances on the active list, by kind: whether a family has an active
  // member, and who, is asked of a few dozen kinds rather than of every
  // instance. The shape changes when a kind gains its first or loses its last.
  mutable std::unordered_map<const KindDesc*, std::vector<Instance*>> census_;
  mutable uint64_t census_shape_ = new_census_shape_();
  static uint64_t new_census_shape_();
  const uint64_t census_id_ = new_census_shape_();  // no other world has it
  std::vector<Instance*>& census_of_(const KindDesc* k) const;
  void census_add_(Instance* i) const;
  void census_drop_(Instance* i) const;
  // The kinds of the family with a member on the active list.
  const std::vector<const KindDesc*>& census_kinds_(const KindDesc& family) const;
  // Calls fn for every listed member of the family and returns true, or
  // returns false without a call when there are more than `most`.
  template <class F>
  bool few_members_(const KindDesc& family, size_t most, F&& fn) const;
  size_t few_for_list_() const;  // the most members asked of the kinds' lists
  // The deactivated instances (and some since woken or gone, dropped when
  // walked): waking walks these, not every instance of the level.
  std::vector<Instance*> sleepers_;
  void put_to_sleep_(Instance* i);
  template <class F>
  void wake_sleepers_(F&& wanted);
  mutable bool active_sorted_ = true, active_dirty_ = false;
  mutable size_t sorted_upto_ = 0;  // the list is by id up to here
  bool exact_overlap(const Instance& a, double ax, double ay, const Instance& b) const;
  bool overlap_filed_(const Instance& a, double ax, double ay, const Box& ba,
                      const Instance& b) const;
  bool point_in(const Instance& i, double px, double py, bool precise) const;
  template <class F>
  void candidates(double l, double t, double r, double b, F&& fn) const;

  std::map<std::string, SceneDef> scenes_;
  std::string next_scene_;
  // The alive instances by id (ids count up from the first, and a gone one
  // leaves its place empty): creation order, and asked many times a frame.
  std::vector<std::unique_ptr<Instance>> index_;
  size_t alive_count_ = 0;
  static constexpr int kFirstId = 100001;
  Instance* indexed(int id) const {
    size_t k = size_t(int64_t(id) - kFirstId);
    return id >= kFirstId && k < index_.size() ? index_[k].get() : nullptr;
  }
  // Calls fn for every alive instance, in creation order.
  template <class F>
  void each_alive_(F&& fn) const {
    for (const std::unique_ptr<Instance>& u : index_)
      if (u) fn(u.get());
  }
  std::vector<std::unique_ptr<Instance>> dead_;
  mutable std::vector<Instance*> dirty_;
  mutable std::vector<Instance*> timed_;  // may have a timer running
  mutable size_t timed_sorted_upto_ = 0;  // by id up to here; appended after it
  // Timers left uncounted while their instance rests: when the first slot
  // of each runs out (a timer phase), by that phase.
  struct LeftTimers {
    uint64_t due, left_at;
    int id;
    bool operator>(const LeftTimers& o) const { return due > o.due || (due == o.due && id > o.id); }
  };
  mutable std::vector<LeftTimers> left_timers_;  // a heap, soonest first
  uint64_t timer_phases_ = 0;                    // timer phases begun
  // Brings the slots of one left uncounted up to date and lists it again.
  void settle_timers_(Instance& i) const;
  friend class Alarms;
  mutable std::vector<Instance*> timing_;  // the timer phase's instances, by id
  size_t timing_at_ = 0;                  // the one whose timers run now
  bool in_timers_ = false, in_contacts_ = false;
  uint64_t timers_from_ = 0;              // the activation clock as the phase began
  int timers_first_new_ = 0;              // ids from here were made during it
  mutable uint64_t activation_clock_ = 0;
  mutable SpatialGrid grid_;
  mutable uint64_t sprites_seen_ = 0;  // sprites replaced as the grid was last flushed
  int next_id_ = kFirstId;
  uint64_t activation_serial_ = 0;
  friend class Instance;
};

template <class F>
bool World::few_members_(const KindDesc& family, size_t most, F&& fn) const {
  const std::vector<const KindDesc*>& ks = census_kinds_(family);
  size_t n = 0;
  for (const KindDesc* k : ks) n += census_.find(k)->second.size();
  if (n > most) return false;
  for (const KindDesc* k : ks)
    for (Instance* i : census_.find(k)->second) fn(i);
  return true;
}

template <class F>
void World::each_in_phase(F&& fn) {
  settle_dozing_();
  flush_grid();
  const size_t n = busy().size();
  in_phase_ = true;
  phase_kept_ = false;
  late_.clear();
  phase_id_ = 0;
  size_t late_at = 0;
  // Instances woken from rest by what an earlier one did are visited in
  // their turn, as if they had been in the list all along.
  auto settle = [&] {
    if (!dirty_.empty() || !grid_.rung.empty()) flush_grid();
  };
  for (size_t k = 0; k < n; ++k) {
    settle();
    Instance* i = phase_kept_ ? phase_[k] : busy_[k];
    while (late_at < late_.size() && late_[late_at]->id < i->id) {
      Instance* l = late_[late_at++];
      phase_id_ = l->id;
      fn(l);
      settle();
    }
    phase_id_ = i->id;
    fn(i);
  }
  for (settle(); late_at < late_.size(); settle()) {
    Instance* l = late_[late_at++];
    phase_id_ = l->id;
    fn(l);
  }
  late_.clear();
  in_phase_ = false;
  phase_kept_ = false;
}

}  // namespace pk
