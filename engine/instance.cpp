#include "engine/instance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/world.h"

namespace pk {

const KindDesc& Instance::desc() {
  static const KindDesc d{"Instance", nullptr, nullptr, &Instance::contacts, h_draw, 0};
  return d;
}

namespace {

// Instances' memory by size, in steps of 64 bytes up to 4 KiB (a kind is a
// few hundred bytes); what is larger comes and goes as usual. Each size is
// cut from slabs of its own, so the few instances awake near the camera lie
// together in memory rather than scattered among the thousands of ground
// tiles asleep along a long level, and a freed block is kept for the next of
// its size. Under the address checker every block goes back at once, so a
// use after removal is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kStep = 64, kClasses = 64, kSlab = 16 * 1024;

struct Pool {
  std::array<std::vector<void*>, kClasses> free;
  std::vector<void*> slabs;
  ~Pool() {
    for (void* p : slabs) ::operator delete(p);
  }
  void* take(size_t c) {
    std::vector<void*>& v = free[c];
    if (v.empty()) {
      const size_t size = c * kStep, n = std::max<size_t>(1, kSlab / size);
      char* slab = static_cast<char*>(::operator new(n * size));
      slabs.push_back(slab);
      // Taken from the back: the slab is handed out front to back.
      for (size_t k = n; k-- > 0;) v.push_back(slab + k * size);
    }
    void* p = v.back();
    v.pop_back();
    return p;
  }
};

// One per thread: worlds live on the thread that made them, and a block
// freed on another thread simply joins that thread's pool.
Pool& pool() {
  thread_local Pool p;
  return p;
}

size_t class_of(size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Instance::operator new(size_t size) {
  const size_t c = class_of(size);
  if (kPooled && c < kClasses) return pool().take(c);
  return ::operator new(size);
}

void Instance::operator delete(void* p, size_t size) {
  const size_t c = class_of(size);
  if (kPooled && c < kClasses) {
    pool().free[c].push_back(p);
    return;
  }
  ::operator delete(p);
}

Instance::Instance() = default;
Instance::~Instance() = default;

void Instance::moved_() {
  if (world && !in_dirty_) world->moved(this);
}

void Alarms::settle_late_() const {
  if (o_->world)
    o_->world->settle_timers_(*o_);
  else
    left_at_ = 0;
}

void Instance::timers_touched_() {
  if (world && !in_timed_) world->timed(this);
}

void Instance::user(int n) {
  if (!alive_) return;
  if (resting_ && world) world->wake_(this);
  on_user(n);
}

void Instance::destroy() {
  if (world) world->destroy(this);
}

Box Instance::box_at(double px, double py) const {
  const Sprite* m = mask();
  Box b;
  if (!m || m->box.empty()) return b;
  double xs = image_xscale, ys = image_yscale;
  double l = px + (m->box.left - m->xorig) * xs, r = px + (m->box.right + 1 - m->xorig) * xs;
  double t = py + (m->box.top - m->yorig) * ys, bo = py + (m->box.bottom + 1 - m->yorig) * ys;
  if (l > r) std::swap(l, r);
  if (t > bo) std::swap(t, bo);
  b.l = l, b.r = r, b.t = t, b.b = bo, b.valid = true;
  return b;
}

// Whole-pixel edge of a real coordinate, held to a range an int can carry.
static int edge(double v) {
  if (!(v > -1e9)) return -1000000000;
  if (!(v < 1e9)) return 1000000000;
  return int(std::floor(v));
}
static int edge_up(double v) { return edge(std::ceil(v)); }

int Instance::bbox_left() const {
  Box b = box();
  return b.valid ? edge(b.l) : edge(x);
}
int Instance::bbox_right() const {
  Box b = box();
  return b.valid ? edge_up(b.r) - 1 : edge(x);
}
int Instance::bbox_top() const {
  Box b = box();
  return b.valid ? edge(b.t) : edge(y);
}
int Instance::bbox_bottom() const {
  Box b = box();
  return b.valid ? edge_up(b.b) - 1 : edge(y);
}

int Instance::sprite_width() const {
  const Sprite* s = sprite_index;
  return s ? int(std::fabs(s->w * image_xscale)) : 0;
}
int Instance::sprite_height() const {
  const Sprite* s = sprite_index;
  return s ? int(std::fabs(s->h * image_yscale)) : 0;
}
int Instance::image_number() const {
  const Sprite* s = sprite_index;
  return s ? s->count() : 0;
}

void Instance::set_sprite(const char* name) {
  if (world) sprite_index = world->assets.sprite(name);
}

void Instance::draw_self() {
  if (!world || !sprite_index) return;
  world->draw.sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                         image_blend, image_alpha);
}

void Instance::on_draw() { draw_self(); }

}  // namespace pk
