#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/mathx.h"

namespace pk {


// The mask frame of an image index; a damaged (not finite) index is frame 0.
static int frame_index(double image_index) {
  if (!std::isfinite(image_index)) return 0;
  return int(std::fmod(std::floor(image_index), 1 << 20));
}

// Creation order: every list of instances the world keeps by id.
static bool id_less(const Instance* a, const Instance* b) { return a->id < b->id; }

// A frame that removes only a few leaves the id lists by search; more (a
// layout made again) cost one walk over a list rather than a search each.
constexpr size_t kFewDead = 16;

World::World(Gfx& g, Mixer& a, Input& in, Window& w, Assets& as)
    : gfx(g), audio(a), input(in), window(w), assets(as), draw(g, camera),
      sprites_seen_(Assets::sprites_replaced()) {}

World::~World() {
  each_alive_([](Instance* i) { i->world = nullptr; });
  for (auto& i : dead_) i->world = nullptr;
}

// ---------------------------------------------------------------- scenes

void World::add_scene(SceneDef s) {
  std::string n = s.name;
  scenes_[n] = std::move(s);
}

bool World::has_scene(const std::string& name) const { return scenes_.count(name) != 0; }

void World::goto_scene(const std::string& name) {
  if (!has_scene(name)) {
    std::fprintf(stderr, "pelko: there is no scene \"%s\"\n", name.c_str());
    return;
  }
  next_scene_ = name;
}

void World::build_scene(const std::string& name) {
  const SceneDef& s = scenes_.at(name);
  scene_name = s.name;
  scene_width = s.width;
  scene_height = s.height;
  scene_color = s.color;
  camera = Camera{};
  camera.w = 384;
  camera.h = 216;
  backgrounds = {};
  for (size_t i = 0; i < s.backgrounds.size() && i < backgrounds.size(); ++i)
    backgrounds[i] = s.backgrounds[i];
  for (const Placement& p : s.instances) create(p.kind, p.x, p.y);
  if (s.code) s.code(*this);
}

void World::start(const std::string& first_scene) {
  if (!has_scene(first_scene)) {
    std::fprintf(stderr, "pelko: there is no scene \"%s\"\n", first_scene.c_str());
    return;
  }
  build_scene(first_scene);
  for (Instance* i : snapshot())
    if (i->active()) i->on_game_start();
  for (Instance* i : snapshot())
    if (i->active()) i->on_scene_start();
  update_camera();
}

void World::change_scene() {
  std::string to = next_scene_;
  next_scene_.clear();
  // What rests has nothing to do but its scene-end handler, and goes.
  wake_all_(h_scene_end);
  for (Instance* i : snapshot())
    if (i->active()) i->on_scene_end();
  // Everything that is not persistent goes, without its destruction handler.
  for (std::unique_ptr<Instance>& u : index_) {
    Instance* i = u.get();
    if (!i || i->persistent) continue;
    if (i->resting_) unrest_(i, false);
    grid_.remove(i);
    i->alive_ = false;
    dead_.push_back(std::move(u));
    --alive_count_;
  }
  std::erase_if(dirty_, [](Instance* i) { return !i->alive_; });
  grid_.rung.clear();
  active_dirty_ = busy_dirty_ = true;
  actives();
  busy();
  build_scene(to);
  for (Instance* i : snapshot())
    if (i->active()) i->on_scene_start();
  update_camera();
}

void World::end() {
  wake_all_(h_game_end);
  for (Instance* i : snapshot())
    if (i->active()) i->on_game_end();
}

// ---------------------------------------------------------------- instances

Instance* World::create(const KindDesc& k, double px, double py) {
  if (!k.make) {
    std::fprintf(stderr, "pelko: kind \"%s\" cannot be created\n", k.name);
    return nullptr;
  }
  std::unique_ptr<Instance> u = k.make();
  Instance* i = u.get();
  i->id = next_id_++;
  i->x = px;
  i->y = py;
  i->xstart = i->xprevious = px;
  i->ystart = i->yprevious = py;
  i->world = this;
  i->kind_cache_ = &k;
  index_.resize(size_t(i->id - kFirstId) + 1);  // the newest id is the largest
  index_[size_t(i->id - kFirstId)] = std::move(u);
  ++alive_count_;
  grid_.insert(i);
  i->activated_at_ = ++activation_clock_;
  mark_active(i);
  if (k.admit && !k.admit(*i)) {
    if (i->alive_) destroy(i);
    return nullptr;
  }
  i->on_create();
  return i->alive_ ? i : nullptr;
}

Instance* World::create(const std::string& kind_name, double px, double py) {
  const KindDesc* k = KindRegistry::get().by_name(kind_name);
  if (!k) {
    std::fprintf(stderr, "pelko: there is no kind \"%s\"\n", kind_name.c_str());
    return nullptr;
  }
  return create(*k, px, py);
}

void World::destroy(Instance* i) {
  if (!i || !i->alive_ || i->world != this) return;
  i->alive_ = false;  // no second destruction from inside its own handler
  if (i->resting_) unrest_(i);
  i->on_destroy();
  grid_.remove(i);
  active_dirty_ = busy_dirty_ = true;
  if (!i->in_dozing_) {
    i->in_dozing_ = true;
    dozing_.push_back(i);
  }
  if (std::unique_ptr<Instance>& u = index_[size_t(i->id - kFirstId)]) {
    dead_.push_back(std::move(u));
    --alive_count_;
  }
}

Instance* World::find(int id) const {
  Instance* i = indexed(id);
  return i && i->active() ? i : nullptr;
}

Instance* World::find_any(int id) const {
  Instance* i = indexed(id);
  return i && i->alive_ ? i : nullptr;
}

std::vector<Instance*> World::created_since(int first_id) const {
  std::vector<Instance*> v;
  const size_t from = first_id > kFirstId ? size_t(int64_t(first_id) - kFirstId) : 0;
  for (size_t k = from; k < index_.size(); ++k)
    if (Instance* i = index_[k].get(); i && i->alive_) v.push_back(i);
  return v;
}

void World::mark_active(Instance* i) const {
  if (i->alarm.running() && !i->in_timed_) {
    i->in_timed_ = true;
    timed_.push_back(i);
  }
  if (!i->in_census_) census_add_(i);
  if (!i->resting_) mark_busy_(i);
  if (i->in_active_list_) return;
  i->in_active_list_ = true;
  if (active_sorted_ && !active_list_.empty() && active_list_.back()->id > i->id) {
    active_sorted_ = false;
    sorted_upto_ = active_list_.size();
  }
  active_list_.push_back(i);
}

void World::mark_busy_(Instance* i) const {
  if (i->in_busy_) return;
  i->in_busy_ = true;
  if (busy_sorted_ && !busy_.empty() && busy_.back()->id > i->id) {
    busy_sorted_ = false;
    busy_upto_ = busy_.size();
  }
  busy_.push_back(i);
}

const std::vector<Instance*>& World::busy() const {
  if (!busy_sorted_ || busy_dirty_) keep_phase_list_();
  if (!busy_sorted_) {
    merge_tail_by_id(busy_, busy_upto_);
    busy_sorted_ = true;
  }
  if (busy_dirty_) {
    std::erase_if(busy_, [](Instance* i) {
      if (i->alive_ && i->active_ && !i->resting_) return false;
      i->in_busy_ = false;
      return true;
    });
    busy_dirty_ = false;
  }
  return busy_;
}

void World::sleep_(Instance* i) {
  put_to_sleep_(i);
  if (i->resting_) unrest_(i);
  active_dirty_ = busy_dirty_ = true;
  if (!i->in_dozing_) {
    i->in_dozing_ = true;
    dozing_.push_back(i);
  }
}

// The ones still asleep (or gone) leave the census, and what rests near them
// is told.
void World::settle_dozing_() const {
  for (Instance* i : dozing_) {
    i->in_dozing_ = false;
    if (i->alive_ && i->active_) continue;
    if (i->in_census_) census_drop_(i);
    if (i->alive_ && i->was_active_) grid_.ring_cells(i);
    i->was_active_ = false;
  }
  dozing_.clear();
}

uint64_t World::new_census_shape_() {
  static uint64_t shapes = 0;  // one count for every world, so no two share a shape
  return ++shapes;
}

// The kind keeps where this world lists its members: no lookup per instance.
std::vector<Instance*>& World::census_of_(const KindDesc* k) const {
  if (k->census_world != census_id_) {
    k->census_world = census_id_;
    k->census_list = &census_[k];  // stays put: lists are never taken out of the map
  }
  return *k->census_list;
}

void World::census_add_(Instance* i) const {
  i->in_census_ = true;
  std::vector<Instance*>& v = census_of_(i->kind_cache_);
  if (v.empty()) census_shape_ = new_census_shape_();
  i->census_at_ = v.size();
  v.push_back(i);
}

void World::census_drop_(Instance* i) const {
  i->in_census_ = false;
  std::vector<Instance*>& v = census_of_(i->kind_cache_);
  Instance* last = v.back();
  v[i->census_at_] = last;
  last->census_at_ = i->census_at_;
  v.pop_back();
  if (v.empty()) census_shape_ = new_census_shape_();
}

const std::vector<const KindDesc*>& World::census_kinds_(const KindDesc& family) const {
  if (family.census_seen != census_shape_) {
    family.census_seen = census_shape_;
    family.census_kinds.clear();
    for (const auto& [k, v] : census_)
      if (!v.empty() && k->is(family)) family.census_kinds.push_back(k);
  }
  return family.census_kinds;
}

const std::vector<Instance*>& World::actives() const {
  if (!active_sorted_ || active_dirty_) keep_phase_list_();
  if (!active_sorted_) {
    // The woken ones came after the sorted part.
    merge_tail_by_id(active_list_, sorted_upto_);
    active_sorted_ = true;
  }
  if (active_dirty_) {
    std::erase_if(active_list_, [this](Instance* i) {
      if (i->alive_ && i->active_) return false;
      i->in_active_list_ = false;
      if (i->in_census_) census_drop_(i);
      // Gone to sleep (or gone): what rests near it is told.
      if (i->alive_ && i->was_active_) grid_.ring_cells(i);
      i->was_active_ = false;
      return true;
    });
    active_dirty_ = false;
  }
  return active_list_;
}

std::vector<Instance*> World::snapshot() const { return actives(); }

// ---------------------------------------------------------------- rest

static bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Box World::watch_box_(const Instance& i) const {
  Box b = i.box();
  if (!b.valid) b = Box{double(i.x), double(i.y), double(i.x), double(i.y), true};
  b.l -= kRestWatch, b.t -= kRestWatch, b.r += kRestWatch, b.b += kRestWatch;
  return b;
}

Box World::rest_view_() const {
  return Box{camera.x - kRestView, camera.y - kRestView, camera.x + camera.w + kRestView,
             camera.y + camera.h + kRestView, true};
}

// One frame of animation, as the animation phase does it; true when the
// index wrapped past either end.
bool World::animate_once(double& index, double speed, int n) {
  index += speed;
  if (index >= n) {
    index -= n * std::floor(index / n);
    return true;
  }
  if (index < 0) {
    index += n * std::ceil(-index / n);
    return true;
  }
  return false;
}

// The image index a resting instance would show after `steps` more frames.
double World::caught_up(const Instance& i, uint64_t steps) {
  double index = i.image_index;
  const Sprite* s = i.sprite_index;
  int n = s ? s->count() : 0;
  if (n == 0 || i.image_speed == 0) return index;
  for (uint64_t k = 0; k < steps; ++k) animate_once(index, i.image_speed, n);
  return index;
}

// At rest an instance's phases must all do nothing: no motion (not even the
// sign of a zero speed changes), an animation that only counts frames (no
// end handler, no exact mask), nothing drawn, far from the view, nothing its
// own handlers would do, and nothing around it that acts or that a contact
// either way would be run for.
bool World::rests_by_itself_(const Instance& i) const {
  const KindDesc& k = *i.kind_cache_;
  if (!k.has(h_rest) || !i.alive_ || !i.active_ || i.in_dirty_ || i.persistent ||
      k.has(h_draw_overlay))
    return false;
  if (i.hspeed != 0 || i.vspeed != 0 || i.gravity != 0 || !same_bits(i.vspeed + i.gravity, i.vspeed))
    return false;
  if (!same_bits(i.xprevious, i.x) || !same_bits(i.yprevious, i.y)) return false;
  if (watch_box_(i).overlaps(rest_view_())) return false;
  if (!i.at_rest()) return false;
  const Sprite* s = i.sprite_index;
  if (s && s->count() > 0 && i.image_speed != 0) {
    const Sprite* m = i.mask();
    if (k.has(h_animation_end) || (m && m->precise) || !std::isfinite(i.image_speed) ||
        !std::isfinite(i.image_index))
      return false;
  }
  return !(i.visible && k.draw_reach >= 0 && !drawn_off_view(i));
}

bool World::can_rest_(Instance& i) const {
  const KindDesc& k = *i.kind_cache_;
  if (!rests_by_itself_(i)) return false;
  Box w = watch_box_(i);
  flush_grid();
  // A neighbour that cannot rest keeps it awake: the one found last time is
  // asked first, and while it is still there no other needs asking.
  if (i.rest_blocker_ != 0) {
    const Instance* o = indexed(i.rest_blocker_);
    if (o && o != &i && o->active() && !o->resting_ && !o->kind_cache_->has(h_rest) &&
        SpatialGrid::files_in(o, w.l, w.t, w.r, w.b))
      return false;
    i.rest_blocker_ = 0;
  }
  bool ok = true;
  grid_.query(w.l, w.t, w.r, w.b, [&](Instance* o) {
    if (!ok || o == &i || !o->active()) return;
    if (!o->resting_ && !o->kind_cache_->has(h_rest)) {
      i.rest_blocker_ = o->id;
      ok = false;
      return;
    }
    bool cares = k.minds(*o->kind_cache_) || o->kind_cache_->minds(k);
    if (cares && overlap(i, i.x, i.y, *o)) ok = false;
  });
  return ok;
}

void World::rest_(Instance* i) const {
  i->resting_ = true;
  i->rest_anim_ = anim_count_;
  Box w = watch_box_(*i);
  grid_.watch(i, w.l, w.t, w.r, w.b);
  ++resting_kinds_[i->kind_cache_];
  ++resting_count_;
  busy_dirty_ = true;
}

// Every phase from the one it was left at has passed it, but during a timer
// phase only those before it in the walk (a later one is counted in this
// very phase, as every awake one is).
void World::settle_timers_(Instance& i) const {
  Alarms& a = i.alarm;
  if (a.left_at_ == 0) return;
  uint64_t passed = timer_phases_ + 1 - a.left_at_;
  if (in_timers_ && !(timing_at_ < timing_.size() && i.id < timing_[timing_at_]->id)) --passed;
  a.left_at_ = 0;
  for (int& v : a.v_)
    if (v > 0) v -= int(passed);
  if (!i.in_timed_ && i.alive_) timed(&i);
}

void World::unrest_(Instance* i, bool catch_up) const {
  if (!i->resting_) return;
  settle_timers_(*i);
  i->resting_ = false;
  grid_.unwatch(i);
  --resting_kinds_[i->kind_cache_];
  --resting_count_;
  if (catch_up) i->image_index = caught_up(*i, anim_count_ - i->rest_anim_);
}

void World::wake_(Instance* i) const {
  if (!i->resting_) return;
  unrest_(i);
  if (!i->alive_ || !i->active_) return;
  mark_busy_(i);
  if (in_phase_ && i->id > phase_id_) {
    auto at = std::lower_bound(late_.begin(), late_.end(), i,
                               id_less);
    if (at == late_.end() || *at != i) late_.insert(at, i);
  }
}

void World::wake_rung_() const {
  while (!grid_.rung.empty()) {
    Instance* i = grid_.rung.back();
    grid_.rung.pop_back();
    i->rung_ = false;
    wake_(i);
  }
}

void World::wake_near_view_() const {
  if (resting_count_ == 0) return;
  Box v = rest_view_();
  std::vector<Instance*> near;
  grid_.watchers(v.l, v.t, v.r, v.b, [&](Instance* i) {
    if (watch_box_(*i).overlaps(v)) near.push_back(i);
  });
  for (Instance* i : near) wake_(i);
}

// A press of the pointer may be looked at by what lies under it.
void World::wake_at_pointer_() const {
  if (resting_count_ == 0 || !input.button_pressed()) return;
  double px = camera.x + input.pointer_x(), py = camera.y + input.pointer_y();
  std::vector<Instance*> under;
  grid_.watchers(px, py, px, py, [&](Instance* i) { under.push_back(i); });
  for (Instance* i : under) wake_(i);
}

void World::wake_all_(uint32_t h) const {
  if (resting_count_ == 0) return;
  for (Instance* i : actives())
    if (i->resting_ && (h == h_all || i->kind_cache_->has(Handler(h)))) wake_(i);
}

// The frame's end: whoever may rest, does.
void World::settle_rest_() {
  if (!rest_allowed) return;
  const size_t n = busy().size();
  bool any = false;
  for (size_t k = 0; k < n; ++k) {
    Instance* i = busy_[k];
    // Each is asked every few frames, in turns (one that might rest waits
    // a few frames more, which changes nothing but the cost).
    constexpr uint64_t kRestAsk = 8;  // frames between two questions
    if ((uint64_t(i->id) + frame) % kRestAsk != 0) continue;
    if (!i->resting_ && can_rest_(*i)) {
      rest_(i);
      any = true;
    }
  }
  if (any) busy();
}

void World::keep_phase_list_() const {
  if (in_phase_ && !phase_kept_) {
    phase_ = busy_;
    phase_kept_ = true;
  }
}

// A family with few members, or members that are a small part of what is
// active, is asked of its kinds' lists; a large one is looked up along the
// active list.
constexpr size_t kFewMembers = 32;

size_t World::few_for_list_() const {
  return std::max(kFewMembers, active_list_.size() / 4);
}

std::vector<Instance*> World::all(const KindDesc& family) const {
  std::vector<Instance*> v;
  // Put in id order by their ids side by side, not one instance read per comparison.
  std::vector<std::pair<int, Instance*>> listed;
  if (few_members_(family, few_for_list_(), [&](Instance* i) {
        if (i->active()) listed.push_back({i->id, i});
      })) {
    std::sort(listed.begin(), listed.end());
    v.reserve(listed.size());
    for (const auto& [id, i] : listed) v.push_back(i);
    return v;
  }
  for (Instance* i : actives())
    if (i->is(family)) v.push_back(i);
  return v;
}

// Counting needs no order: the kinds' lists always do.
int World::count(const KindDesc& family) const {
  int n = 0;
  few_members_(family, SIZE_MAX, [&](Instance* i) { n += i->active() ? 1 : 0; });
  return n;
}

Instance* World::first(const KindDesc& family) const {
  Instance* best = nullptr;
  if (few_members_(family, few_for_list_(), [&](Instance* i) {
        if (i->active() && (!best || i->id < best->id)) best = i;
      }))
    return best;
  for (Instance* i : actives())
    if (i->is(family)) return i;
  return nullptr;
}

void World::reap() {
  settle_dozing_();
  busy();
  // A destroyed instance may still wait in the moved list (moved, then
  // destroyed after the last query of the frame): drop it before freeing it.
  if (!dead_.empty()) {
    drop_dead_from_active_list_();
    std::erase_if(dirty_, [](Instance* i) { return !i->alive_; });
    drop_dead_from_timer_list_();
    std::erase_if(grid_.rung, [](Instance* i) { return !i->alive_; });
    // The sleepers are most of a long level: walked only when one of them went.
    if (std::any_of(dead_.begin(), dead_.end(), [](const auto& d) { return d->in_sleepers_; }))
      std::erase_if(sleepers_, [](Instance* i) { return !i->alive_; });
  }
  dead_.clear();
}

// The active list in id order loses its dead by search, without a walk over
// the rest (the sleepers it still holds go when it is next read).
void World::drop_dead_from_active_list_() {
  // Many dead (a layout made again), or many woken since the list was last
  // put in order, cost one walk, not a shift of the list for each.
  constexpr size_t kShortTail = 64;
  if (dead_.size() > kFewDead ||
      (!active_sorted_ && active_list_.size() - sorted_upto_ > kShortTail)) {
    actives();
    return;
  }
  for (const auto& d : dead_) {
    Instance* i = d.get();
    if (!i->in_active_list_) continue;
    // In the part kept by id, or among the few appended after it.
    const size_t sorted = active_sorted_ ? active_list_.size() : sorted_upto_;
    auto end_sorted = active_list_.begin() + ptrdiff_t(sorted);
    auto at = std::lower_bound(active_list_.begin(), end_sorted, i, id_less);
    if (at == end_sorted || *at != i) at = std::find(end_sorted, active_list_.end(), i);
    if (at == active_list_.end()) {
      actives();
      return;
    }
    if (at < end_sorted && !active_sorted_) --sorted_upto_;
    active_list_.erase(at);
    i->in_active_list_ = false;
    if (i->in_census_) census_drop_(i);
    i->was_active_ = false;
  }
}

// The timer list holds every instance with a timer running, far along the
// level too: a few dead (made this frame, most of them, at its end) are
// looked for from its end rather than the whole list walked.
void World::drop_dead_from_timer_list_() {
  if (dead_.size() > kFewDead) {
    std::erase_if(timed_, [](Instance* i) { return !i->alive_; });
    timed_sorted_upto_ = 0;  // put in order again at the next timer phase
    return;
  }
  for (const auto& d : dead_) {
    if (!d->in_timed_) continue;
    auto at = std::find(timed_.rbegin(), timed_.rend(), d.get());
    if (at == timed_.rend()) continue;
    auto it = std::next(at).base();
    if (size_t(it - timed_.begin()) < timed_sorted_upto_) --timed_sorted_upto_;
    timed_.erase(it);
  }
}

void World::moved(Instance* i) {
  if (!i->in_dirty_) {
    i->in_dirty_ = true;
    dirty_.push_back(i);
  }
}

void World::timed(Instance* i) const {
  if (i->in_timed_ || !i->alive_) return;
  i->in_timed_ = true;
  timed_.push_back(i);
  // During the timer phase an instance further on that was awake as the
  // phase began still counts down this frame, as every awake one is visited.
  if (in_timers_ && i->active_ && i->id < timers_first_new_ && i->activated_at_ <= timers_from_ &&
      i->id > timing_[timing_at_]->id) {
    auto at = std::lower_bound(timing_.begin() + ptrdiff_t(timing_at_) + 1, timing_.end(), i,
                               id_less);
    if (at == timing_.end() || *at != i) timing_.insert(at, i);
  }
}

void World::flush_grid() const {
  if (sprites_seen_ != Assets::sprites_replaced()) {
    // A sprite got new contents: every box is filed again.
    sprites_seen_ = Assets::sprites_replaced();
    each_alive_([this](Instance* i) {
      if (!i->in_dirty_) {
        i->in_dirty_ = true;
        dirty_.push_back(i);
      }
    });
  }
  for (Instance* i : dirty_) {
    i->in_dirty_ = false;
    if (i->alive_) grid_.update(i);
  }
  dirty_.clear();
  if (!grid_.rung.empty()) wake_rung_();
}

// ---------------------------------------------------------------- the frame






// ---------------------------------------------------------------- activation

void World::set_active(Instance* i, bool on) {
  if (!i || !i->alive_ || i->active_ == on) return;
  if (on) ++activation_serial_;
  if (on) {
    i->active_ = true;
    i->activated_at_ = ++activation_clock_;
    // Woken while contacts run: what rests near it wakes to meet it.
    if (in_contacts_) grid_.ring_cells(i);
    mark_active(i);
    if (!grid_.rung.empty()) wake_rung_();
  } else {
    sleep_(i);
  }
}

void World::put_to_sleep_(Instance* i) {
  i->active_ = false;
  if (i->in_sleepers_) return;
  i->in_sleepers_ = true;
  sleepers_.push_back(i);
}

// Wakes the sleepers `wanted` picks and keeps the rest listed. The order of
// waking is of no account: the active list is put in id order when next read.
template <class F>
void World::wake_sleepers_(F&& wanted) {
  size_t kept = 0;
  for (Instance* i : sleepers_) {
    if (i->alive_ && !i->active_) {
      if (!wanted(i)) {
        sleepers_[kept++] = i;
        continue;
      }
      set_active(i, true);
    }
    i->in_sleepers_ = false;
  }
  sleepers_.resize(kept);
}

void World::deactivate_all(const Instance* keep) {
  for (Instance* i : actives())
    if (i != keep && i->active_) sleep_(i);
  active_dirty_ = true;
}

void World::activate_all() {
  ++activation_serial_;
  wake_sleepers_([](Instance*) { return true; });
}

void World::deactivate_kind(const KindDesc& family) { deactivate_kinds({&family}); }

// Asks the census: the cost follows the members of the families, not the
// level's size.
void World::deactivate_kinds(const std::vector<const KindDesc*>& families) {
  for (const KindDesc* f : families)
    for (const KindDesc* k : census_kinds_(*f))
      for (Instance* i : census_.find(k)->second)
        if (i->active_) sleep_(i);
  active_dirty_ = true;
}

void World::activate_kind(const KindDesc& family) { activate_kinds({&family}); }

void World::activate_kinds(const std::vector<const KindDesc*>& families) {
  ++activation_serial_;
  if (sleepers_.empty()) return;
  static uint64_t calls = 0;
  const uint64_t call = ++calls;
  wake_sleepers_([&](Instance* i) {
    const KindDesc* k = i->kind_cache_;
    if (k->woken != call) {
      k->woken = call;
      k->wakes = false;
      for (const KindDesc* f : families) k->wakes = k->wakes || k->is(*f);
    }
    return k->wakes;
  });
}

static bool box_in_rect(const Instance& i, double x, double y, double w, double h) {
  Box b = i.box();
  if (!b.valid) return i.x >= x && i.x <= x + w && i.y >= y && i.y <= y + h;
  return b.l <= x + w && b.r > x && b.t <= y + h && b.b > y;
}

void World::activate_region(double x, double y, double w, double h, bool inside) {
  ++activation_serial_;
  flush_grid();
  if (inside) {
    grid_.query(x, y, x + w, y + h, [&](Instance* i) {
      if (i->alive_ && !i->active_ && box_in_rect(*i, x, y, w, h)) set_active(i, true);
    });
  } else {
    wake_sleepers_([&](Instance* i) { return !box_in_rect(*i, x, y, w, h); });
  }
}

void World::deactivate_region(double x, double y, double w, double h, bool inside,
                              const Instance* keep) {
  flush_grid();
  for (Instance* i : actives()) {
    if (i == keep) continue;
    if (i->active_ && box_in_rect(*i, x, y, w, h) == inside) sleep_(i);
  }
  active_dirty_ = true;
}

// ---------------------------------------------------------------- collision

bool World::point_in(const Instance& i, double px, double py, bool precise) const {
  Box b = i.box();
  if (!b.valid || px < b.l || px >= b.r || py < b.t || py >= b.b) return false;
  const Sprite* m = i.mask();
  if (!precise || !m->precise) return true;
  int frame = frame_index(i.image_index);
  int sx = int(std::floor((px - i.x) / i.image_xscale + m->xorig));
  int sy = int(std::floor((py - i.y) / i.image_yscale + m->yorig));
  return m->mask_at(frame, sx, sy);
}

bool World::exact_overlap(const Instance& a, double ax, double ay, const Instance& b) const {
  Box ba = a.box_at(ax, ay), bb = b.box();
  double l = std::max(ba.l, bb.l), r = std::min(ba.r, bb.r);
  double t = std::max(ba.t, bb.t), bo = std::min(ba.b, bb.b);
  const Sprite* ma = a.mask();
  const Sprite* mb = b.mask();
  int fa = frame_index(a.image_index), fb = frame_index(b.image_index);
  // Sample the centre of each scene pixel of the shared area.
  for (double py = std::floor(t) + 0.5; py < bo; py += 1) {
    if (py < t) continue;
    for (double px = std::floor(l) + 0.5; px < r; px += 1) {
      if (px < l) continue;
      bool ina = !ma->precise ||
                 ma->mask_at(fa, int(std::floor((px - ax) / a.image_xscale + ma->xorig)),
                             int(std::floor((py - ay) / a.image_yscale + ma->yorig)));
      if (!ina) continue;
      bool inb = !mb->precise ||
                 mb->mask_at(fb, int(std::floor((px - b.x) / b.image_xscale + mb->xorig)),
                             int(std::floor((py - b.y) / b.image_yscale + mb->yorig)));
      if (inb) return true;
    }
  }
  return false;
}

// The same for a candidate of the grid (filed, and the grid flushed: its
// filed box is its box), with a's box at (ax, ay) given.
bool World::overlap_filed_(const Instance& a, double ax, double ay, const Box& ba,
                           const Instance& b) const {
  if (!ba.overlaps(b.grid_box_)) return false;
  if (!a.mask()->precise && !b.mask()->precise) return true;
  return exact_overlap(a, ax, ay, b);
}

bool World::overlap(const Instance& a, double ax, double ay, const Instance& b) const {
  Box ba = a.box_at(ax, ay), bb = b.box();
  if (!ba.overlaps(bb)) return false;
  if (!a.mask()->precise && !b.mask()->precise) return true;
  return exact_overlap(a, ax, ay, b);
}

template <class F>
void World::candidates(double l, double t, double r, double b, F&& fn) const {
  flush_grid();
  if (use_grid) {
    grid_.query(l, t, r, b, fn);
  } else {
    each_alive_(fn);
  }
}

void World::by_id(std::vector<Instance*>& v) { std::sort(v.begin(), v.end(), id_less); }

void World::merge_tail_by_id(std::vector<Instance*>& v, size_t sorted_upto) {
  auto mid = v.begin() + ptrdiff_t(std::min(sorted_upto, v.size()));
  std::sort(mid, v.end(), id_less);
  // Most often the appended ones are the newest: already after the rest.
  if (mid == v.begin() || mid == v.end() || id_less(*(mid - 1), *mid)) return;
  std::inplace_merge(v.begin(), mid, v.end(), id_less);
}

std::vector<Instance*> World::place_all(const Instance& self, double px, double py,
                                        const KindDesc& family) const {
  std::vector<Instance*> out;
  if (census_kinds_(family).empty()) return out;
  Box b = self.box_at(px, py);
  if (!b.valid) return out;
  candidates(b.l, b.t, b.r, b.b, [&](Instance* o) {
    if (o != &self && o->active() && o->is(family) && overlap_filed_(self, px, py, b, *o))
      out.push_back(o);
  });
  by_id(out);
  return out;
}

// Contacts: what touches an instance is gathered once, then each entry of its
// table runs for the touching members of its family, in id order, as long as
// both still exist, are awake and still touch. Families with no active member
// this frame are skipped without a query. Where nothing in an instance's cells
// changed since it last looked (nothing moved, came or went, and no exact
// mask turned to another frame), what touches it is what touched it then, so
// ground that never moves costs no query, asleep or awake.
void World::run_contacts() {
  static uint64_t stamps = 0;
  const uint64_t stamp = ++stamps;
  settle_dozing_();
  flush_grid();
  // Resting instances are there to be touched, though they are not visited.
  for (const auto& [kind, n] : resting_kinds_)
    if (n > 0)
      for (const KindDesc* k = kind; k && k->present != stamp; k = k->parent) k->present = stamp;
  const size_t n = busy().size();
  for (size_t at = 0; at < n; ++at) {
    Instance* i = busy_[at];
    for (const KindDesc* k = i->kind_cache_; k && k->present != stamp; k = k->parent)
      k->present = stamp;
    // Just woken: what rests near it wakes to meet it. What it touches,
    // and what touches it, was kept while it slept (sleepers stay filed and
    // in what others touch), so nothing has to look again for that.
    if (!i->was_active_) {
      i->was_active_ = true;
      flush_grid();
      grid_.ring_cells(i);
    }
    const Sprite* m = i->mask();
    if (m && m->precise) {
      int f = frame_index(i->image_index);
      const bool changed = f != i->frame_seen_;
      i->frame_seen_ = f;
      if (changed) {
        flush_grid();
        grid_.stamp(i);
      }
    }
  }
  in_contacts_ = true;
  grid_.looking(true);
  std::vector<Instance*> touching;
  each_in_phase([&](Instance* i) {
    if (!i->active()) return;
    const ContactTable& t = i->kind_cache_->contacts();
    if (t.empty()) return;
    bool any = false;
    for (const auto& e : t.entries()) any = any || e.target->present == stamp;
    if (!any) return;
    flush_grid();
    // A memo of the few stands while nothing woke or was made anywhere.
    bool quiet = use_grid && !i->look_again_ && i->in_grid_ &&
                 (i->memo_of_few_ == 0 || i->memo_of_few_ == activation_clock_);
    if (quiet && i->contact_memo_.empty()) return;  // touched nothing, and still does not
    // Only this instance's own look writes its memo, so the handlers below
    // may run over it in place.
    if (!quiet) {
      Box b = i->box();
      if (!b.valid) return;
      if (use_grid && touching_few_(*i, t, stamp, touching)) {
        // Few awake members in the families it has entries for: those were
        // asked, not its cells.
        i->memo_of_few_ = activation_clock_;
      } else {
        i->memo_of_few_ = 0;
        touching.clear();
        // Sleepers too: the handlers below skip them while they sleep, and
        // waking or sleeping then changes nothing anyone has to look for.
        // Only what its contacts name is kept: a change of anything else
        // does not tell it to look again.
        const KindDesc& mine = *i->kind_cache_;
        candidates(b.l, b.t, b.r, b.b, [&](Instance* o) {
          if (o != i && o->alive_ && b.overlaps(o->grid_box_) && mine.minds(*o->kind_cache_) &&
              overlap_filed_(*i, i->x, i->y, b, *o))
            touching.push_back(o);
        });
        by_id(touching);
      }
      i->contact_memo_.assign(touching.begin(), touching.end());
      i->look_again_ = false;
    }
    const std::vector<Instance*>& near = i->contact_memo_;
    if (near.empty()) return;
    // What it touched when it last looked touches it still while nothing has
    // moved since (a change in its cells would have told it to look again),
    // as long as both are plain boxes (an exact mask's frame may change under
    // a handler): otherwise, or once a handler has moved something, the
    // overlap is asked again.
    for (const auto& e : t.entries()) {
      for (Instance* o : near) {
        if (!i->active()) break;
        if (e.target->present == stamp && o->active() && o->is(*e.target) &&
            ((dirty_.empty() && !i->mask()->precise && !o->mask()->precise) ||
             overlap(*i, i->x, i->y, *o)))
          e.fn(*i, *o);
      }
    }
  });
  in_contacts_ = false;
  grid_.looking(false);
}

bool World::touching_few_(const Instance& i, const ContactTable& t, uint64_t stamp,
                          std::vector<Instance*>& out) const {
  size_t n = 0;
  for (const auto& e : t.entries()) {
    if (e.target->present != stamp) continue;
    for (const KindDesc* k : census_kinds_(*e.target)) n += census_.find(k)->second.size();
    if (n > kFewMembers) return false;
  }
  out.clear();
  for (const auto& e : t.entries()) {
    if (e.target->present != stamp) continue;
    for (const KindDesc* k : census_kinds_(*e.target))
      for (Instance* o : census_.find(k)->second)
        if (o != &i && o->active() && overlap(i, i.x, i.y, *o)) out.push_back(o);
  }
  by_id(out);
  out.erase(std::unique(out.begin(), out.end()), out.end());  // in two families
  return true;
}

Instance* World::place(const Instance& self, double px, double py, const KindDesc& family) const {
  Instance* best = nullptr;
  if (census_kinds_(family).empty()) return nullptr;
  Box b = self.box_at(px, py);
  if (!b.valid) return nullptr;
  candidates(b.l, b.t, b.r, b.b, [&](Instance* o) {
    if (o != &self && o->active() && (!best || o->id < best->id) && o->is(family) &&
        overlap_filed_(self, px, py, b, *o))
      best = o;
  });
  return best;
}

Instance* World::at_point(double px, double py, const KindDesc& family, bool precise,
                          const Instance* notme) const {
  Instance* best = nullptr;
  if (census_kinds_(family).empty()) return nullptr;
  candidates(px, py, px, py, [&](Instance* o) {
    if (o != notme && o->active() && (!best || o->id < best->id) && o->is(family) &&
        point_in(*o, px, py, precise))
      best = o;
  });
  return best;
}

std::vector<Instance*> World::scan_rect(double l, double t, double r, double b,
                                        const KindDesc& family, bool precise,
                                        const Instance* notme) const {
  // Inclusive corners, as the game gives them.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  std::vector<Instance*> out;
  if (census_kinds_(family).empty()) return out;
  auto test = [&](Instance* o) {
    if (o == notme || !o->active() || !o->is(family)) return;
    Box ob = o->box();
    if (!ob.valid || !(ob.l < r + 1 && l < ob.r && ob.t < b + 1 && t < ob.b)) return;
    if (precise && o->mask()->precise) {
      bool hit = false;
      for (double yy = std::max(t, std::floor(ob.t)); yy <= b && yy < ob.b && !hit; yy += 1)
        for (double xx = std::max(l, std::floor(ob.l)); xx <= r && xx < ob.r && !hit; xx += 1)
          hit = point_in(*o, std::floor(xx) + 0.5, std::floor(yy) + 0.5, true);
      if (!hit) return;
    }
    out.push_back(o);
  };
  if (use_grid) {
    candidates(l, t, r + 1, b + 1, test);
  } else {
    each_alive_(test);
  }
  by_id(out);
  return out;
}

std::vector<Instance*> World::all_in_rect(double x1, double y1, double x2, double y2,
                                          const KindDesc& family, bool precise,
                                          const Instance* notme) const {
  return scan_rect(x1, y1, x2, y2, family, precise, notme);
}

Instance* World::in_rect(double x1, double y1, double x2, double y2, const KindDesc& family,
                         bool precise, const Instance* notme) const {
  auto v = scan_rect(x1, y1, x2, y2, family, precise, notme);
  return v.empty() ? nullptr : v.front();
}

// The range of sample numbers k (0..steps) of the segment whose points may lie
// in box b, widened by one sample each way; false when none can.
static bool line_span(double x1, double y1, double x2, double y2, const Box& b, double steps,
                      double& k0, double& k1) {
  if (!b.valid) return false;
  double t0 = 0, t1 = 1;
  auto clip = [&](double p, double q) {  // Liang-Barsky
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  double dx = x2 - x1, dy = y2 - y1;
  if (!clip(-dx, x1 - b.l) || !clip(dx, b.r - x1) || !clip(-dy, y1 - b.t) || !clip(dy, b.b - y1))
    return false;
  k0 = std::max(0.0, std::floor(t0 * steps) - 1);
  k1 = std::min(steps, std::ceil(t1 * steps) + 1);
  return k0 <= k1;
}

Instance* World::on_line(double x1, double y1, double x2, double y2, const KindDesc& family,
                         bool precise, const Instance* notme) const {
  Instance* best = nullptr;
  if (census_kinds_(family).empty()) return nullptr;
  double steps = std::max(1.0, std::ceil(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1))));
  candidates(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
             [&](Instance* o) {
               if (o == notme || !o->active() || (best && o->id > best->id) || !o->is(family))
                 return;
               // Only the samples that can fall inside its box are looked at.
               double k0 = 0, k1 = steps;
               if (!line_span(x1, y1, x2, y2, o->box(), steps, k0, k1)) return;
               for (double k = k0; k <= k1; ++k) {
                 double px = x1 + (x2 - x1) * k / steps, py = y1 + (y2 - y1) * k / steps;
                 if (point_in(*o, px, py, precise)) {
                   best = o;
                   return;
                 }
               }
             });
  return best;
}

Instance* World::nearest(double px, double py, const KindDesc& family,
                         const Instance* notme) const {
  Instance* best = nullptr;
  double bd = 0;
  if (census_kinds_(family).empty()) return nullptr;
  for (Instance* i : actives()) {
    if (i == notme || !i->is(family)) continue;
    double d = point_distance(px, py, i->x, i->y);
    if (!best || d < bd) best = i, bd = d;
  }
  return best;
}

// ---------------------------------------------------------------- dump

nlohmann::json World::dump() const {
  using nlohmann::json;
  json j;
  j["frame"] = frame;
  j["scene"] = scene_name;
  j["scene_width"] = scene_width;
  j["scene_height"] = scene_height;
  j["window"] = {{"width", window.width()},
                 {"height", window.height()},
                 {"fullscreen", window.fullscreen()},
                 {"scale", window.height() > 0 ? window.height() / 216 : 0}};
  j["camera"] = {{"x", camera.x}, {"y", camera.y}, {"w", camera.w}, {"h", camera.h}};
  json g = json::object();
  if (dump_globals) dump_globals(g);
  j["globals"] = g;
  j["sounds"] = audio_playing_();
  json list = json::array();
  each_alive_([&](const Instance* ip) {
    const Instance& i = *ip;
    Fields f;
    i.fields(f);
    const Sprite* s = i.sprite_index;
    list.push_back({{"id", i.id},
                    {"kind", i.kind_name()},
                    {"x", double(i.x)},
                    {"y", double(i.y)},
                    {"xstart", i.xstart},
                    {"ystart", i.ystart},
                    {"hspeed", i.hspeed},
                    {"vspeed", i.vspeed},
                    {"gravity", i.gravity},
                    {"sprite", s ? s->name : std::string()},
                    {"image_index",
                     i.resting_ ? caught_up(i, anim_count_ - i.rest_anim_) : i.image_index},
                    {"image_speed", i.image_speed},
                    {"depth", i.depth},
                    {"visible", i.visible},
                    {"active", i.active_},
                    {"alpha", i.image_alpha},
                    {"bbox_left", i.bbox_left()},
                    {"bbox_top", i.bbox_top()},
                    {"bbox_right", i.bbox_right()},
                    {"bbox_bottom", i.bbox_bottom()},
                    {"timers", i.alarm.values()},
                    {"fields", f.out}});
  });
  j["instances"] = list;
  // The backgrounds that show, in slot order.
  json bgs = json::array();
  for (const Background& b : backgrounds)
    if (b.visible && !b.picture.empty()) bgs.push_back({{"image", b.picture}, {"x", b.x}, {"y", b.y}});
  j["backgrounds"] = bgs;
  json held = json::array(), pressed = json::array();
  for (int c = 0; c < Input::kKeys; ++c) {
    if (input.check(c)) held.push_back(c);
    if (input.pressed(c)) pressed.push_back(c);
  }
  j["keys"] = {{"held", held}, {"pressed", pressed}};
  return j;
}

std::vector<std::string> World::audio_playing_() const { return audio.playing(); }

}  // namespace pk
