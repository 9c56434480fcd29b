// An instance of a kind: the motion model, appearance, timer slots and the
// handlers the frame runs. Kinds derive from this (or from their parent kind).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fields.h"
#include "engine/gfx.h"
#include "engine/kind.h"

namespace pk {

class World;
struct Sprite;
class Instance;

// A value whose change moves the instance in the collision grid.
template <class T>
class Tracked {
 public:
  explicit Tracked(Instance* o, T v = T{}) : v_(v), o_(o) {}
  Tracked(const Tracked&) = delete;
  operator T() const { return v_; }
  T get() const { return v_; }
  Tracked& operator=(T v);
  Tracked& operator=(const Tracked& t) { return *this = t.v_; }
  Tracked& operator+=(T d) { return *this = v_ + d; }
  Tracked& operator-=(T d) { return *this = v_ - d; }
  Tracked& operator*=(T d) { return *this = v_ * d; }
  Tracked& operator/=(T d) { return *this = v_ / d; }

 private:
  T v_;
  Instance* o_;
};

// The twelve timer slots. Reaching a slot through a changeable instance puts
// the instance on the world's list of timers to count, so the frame looks
// only at instances that may have a timer running.
//
// The slots of one at rest far from the view are not counted down frame by
// frame: the world notes when they stopped and when the first would run out,
// and every read brings them up to date first.
class Alarms {
 public:
  explicit Alarms(Instance* o) : o_(o) { v_.fill(-1); }
  Alarms(const Alarms&) = delete;
  int& operator[](size_t slot);
  int operator[](size_t slot) const {
    settle_();
    return v_[slot];
  }
  const std::array<int, 12>& values() const {
    settle_();
    return v_;
  }
  static constexpr size_t size() { return 12; }
  auto begin() const { return values().begin(); }
  auto end() const { return values().end(); }
  void fill(int v);
  bool running() const {
    for (int a : values())
      if (a > 0) return true;
    return false;
  }
  int& slot_(size_t s) { return v_[s]; }  // for the world: counts without listing

 private:
  void settle_() const {
    if (left_at_ != 0) settle_late_();
  }
  void settle_late_() const;
  mutable std::array<int, 12> v_;
  // The world's timer phase from which the slots were left uncounted (0:
  // they are counted as usual).
  mutable uint64_t left_at_ = 0;
  Instance* o_;
  friend class World;
};

// Box of an instance in scene pixels: [l, r) x [t, b) as reals. The inclusive
// integer edges the game reads are bbox_left .. bbox_right.
struct Box {
  double l = 0, t = 0, r = 0, b = 0;
  bool valid = false;
  bool overlaps(const Box& o) const { return valid && o.valid && l < o.r && o.l < r && t < o.b && o.t < b; }
};

class Instance {
 public:
  Instance();
  virtual ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  static const KindDesc& desc();
  virtual const KindDesc& kind() const { return desc(); }

  // Instances come and go by the thousand (a layout made again, a pedestal
  // of blocks each frame): their memory is kept for the next of their size
  // rather than handed back and asked for again.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  static void contacts(ContactTable&) {}
  bool is(const KindDesc& family) const { return kind().is(family); }
  template <class K>
  bool is() const {
    return kind().is(K::desc());
  }
  const char* kind_name() const { return kind().name; }

  // --- handlers (the frame calls these) ---
  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_begin_step() {}
  virtual void on_timer(int /*slot*/) {}
  virtual void on_keys() {}
  virtual void on_step() {}
  virtual void on_end_step() {}
  virtual void on_draw();  // default: draw_self()
  virtual void on_draw_overlay() {}
  virtual void on_user(int /*n*/) {}
  virtual void on_animation_end() {}
  virtual void on_scene_start() {}
  virtual void on_scene_end() {}
  virtual void on_game_start() {}
  virtual void on_game_end() {}
  virtual void fields(Fields&) const {}
  // Whether its own handlers would do nothing now, as long as nothing near
  // it changes (kinds awake everywhere say when). The world then leaves it
  // out of the frame's phases until something could change that: a change
  // near it, its timer, a user handler call, the view coming close.
  virtual bool at_rest() const { return false; }

  // Runs user handler n (0..15) if the instance still exists.
  void user(int n);

  // --- identity and life ---
  int id = 0;
  World* world = nullptr;
  bool persistent = false;
  bool alive() const { return alive_; }
  bool active() const { return active_ && alive_; }
  void destroy();  // runs on_destroy now; gone at the end of the frame

  // --- motion ---
  Tracked<double> x{this}, y{this};
  double xprevious = 0, yprevious = 0, xstart = 0, ystart = 0;
  double hspeed = 0, vspeed = 0, gravity = 0, friction = 0;
  double direct = 1;  // facing: 1 right, -1 left

  // --- appearance ---
  Tracked<const Sprite*> sprite_index{this, nullptr};
  Tracked<const Sprite*> mask_index{this, nullptr};  // null: the sprite is the mask
  double image_index = 0, image_speed = 1;
  Tracked<double> image_xscale{this, 1.0}, image_yscale{this, 1.0};
  double image_angle = 0;
  Color image_blend = c_white;
  double image_alpha = 1;
  double depth = 0;  // smaller draws in front
  bool visible = true;

  // --- timer slots: counted down each frame; 0 or -1 is off ---
  Alarms alarm{this};

  // --- collision box ---
  const Sprite* mask() const { return mask_index ? mask_index.get() : sprite_index.get(); }
  Box box_at(double px, double py) const;
  Box box() const { return box_at(x, y); }
  int bbox_left() const;
  int bbox_right() const;
  int bbox_top() const;
  int bbox_bottom() const;
  int sprite_width() const;
  int sprite_height() const;
  int image_number() const;
  void set_sprite(const char* name);  // by name, keeping image_index

  // Drawing helpers for on_draw.
  void draw_self();

  // Used by the world.
  void moved_();  // box may have changed
  void timers_touched_();
  bool alive_ = true, active_ = true, in_dirty_ = false, in_active_list_ = false;
  size_t census_at_ = 0;  // its place among its kind's listed instances
  bool in_census_ = false, in_busy_ = false, in_dozing_ = false;
  // Resting: out of the phases, watching the cells around it.
  bool resting_ = false, rung_ = false;
  uint64_t rest_anim_ = 0;  // the world's animation count as it came to rest
  int rest_blocker_ = 0;    // the neighbour that last kept it from rest (an id)
  int watch_x0_ = 0, watch_y0_ = 0, watch_x1_ = -1, watch_y1_ = -1;
  Box watch_box_;  // the area it watches while at rest
  const KindDesc* kind_cache_ = nullptr;
  int grid_x0_ = 0, grid_y0_ = 0, grid_x1_ = -1, grid_y1_ = -1;  // cells it is filed in
  // Its box as it was filed: while it is not waiting in the moved list, the
  // box it has.
  Box grid_box_;
  bool in_grid_ = false;
  bool in_timed_ = false;        // on the world's list of timers to count
  bool in_sleepers_ = false;     // on the world's list of the deactivated
  uint64_t activated_at_ = 0;    // the world's activation clock when it last woke
  // Contacts: what touched it when the world last looked, and whether
  // something in its cells has changed since.
  bool look_again_ = true;
  std::vector<Instance*> contact_memo_;
  // Set when the memo holds only the awake members of the few it looked
  // among: the world's activation clock then (0: it looked at its cells).
  uint64_t memo_of_few_ = 0;
  bool was_active_ = false;      // active at the last contact phase
  int frame_seen_ = -1;          // mask frame at the last contact phase
};

inline int& Alarms::operator[](size_t slot) {
  settle_();
  o_->timers_touched_();
  return v_[slot];
}

inline void Alarms::fill(int v) {
  settle_();
  o_->timers_touched_();
  v_.fill(v);
}

template <class T>
Tracked<T>& Tracked<T>::operator=(T v) {
  if (!(v_ == v)) {
    v_ = v;
    if (o_) o_->moved_();
  }
  return *this;
}

// Where the sprite of an instance lies in the scene, as it is scaled and
// turned: its frame box about the origin, or, when turned, the square that
// holds every turn of it. The sprite must have frames.
Box sprite_extent(const Instance& i);

}  // namespace pk
