// The frame: one fixed list of phases, run for every active instance.
#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "engine/image.h"
#include "engine/world.h"

namespace pk {

void World::step() {
  if (frame_begins) frame_begins();
  ++frame;
  input.begin_frame();
  wake_at_pointer_();
  run_handler(&Instance::on_begin_step, h_begin_step);
  run_timers();
  run_handler(&Instance::on_keys, h_keys);
  run_handler(&Instance::on_step, h_step);
  run_motion();
  run_contacts();
  run_handler(&Instance::on_end_step, h_end_step);
  run_animation();
  update_camera();
  wake_near_view_();
  draw_frame();
  audio.frame();
  if (!next_scene_.empty()) change_scene();
  reap();
  settle_rest_();
  if (frame_ends) frame_ends();
}

// Kinds without a handler of their own for the phase are not visited.
void World::run_handler(void (Instance::*handler)(), Handler h) {
  each_in_phase([&](Instance* i) {
    if (i->active() && i->kind_cache_->has(h)) (i->*handler)();
  });
}

// Awake instances with a timer running, by id. A slot armed by a handler
// during this phase counts from the next frame.
void World::run_timers() {
  // The list is kept by id: from one frame to the next only a few join it,
  // at its end, and are merged in.
  auto tail = std::is_sorted_until(timed_.begin(), timed_.end(),
                                   [](Instance* a, Instance* b) { return a->id < b->id; });
  if (tail != timed_.end()) merge_tail_by_id(timed_, size_t(tail - timed_.begin()));
  timing_.clear();
  std::erase_if(timed_, [this](Instance* i) {
    if (i->alive_ && i->active_ && i->alarm.running()) {
      timing_.push_back(i);
      return false;
    }
    i->in_timed_ = false;  // listed again when a slot is reached or it wakes
    return true;
  });
  in_timers_ = true;
  timers_from_ = activation_clock_;
  timers_first_new_ = next_id_;
  for (timing_at_ = 0; timing_at_ < timing_.size(); ++timing_at_) {
    Instance* i = timing_[timing_at_];
    std::array<bool, 12> running;
    for (size_t s = 0; s < 12; ++s) running[s] = i->alarm.slot_(s) > 0;
    const bool was_resting = i->resting_;
    bool fired = false;
    for (size_t s = 0; s < 12 && i->active(); ++s) {
      int& a = i->alarm.slot_(s);
      if (running[s] && a > 0 && --a == 0) {
        a = -1;
        wake_(i);
        i->on_timer(int(s));
        fired = true;
      }
    }
    // One at rest whose timer left it as still as it was (a blink far off
    // the view) goes back to rest at once. What lies around it has not
    // changed since it came to rest, or it would have been woken; a mask
    // that is exact to the pixel might now meet a neighbour its box met
    // before, so that one stays awake to be looked at.
    if (fired && was_resting && rest_allowed && !i->resting_ && !i->rung_) {
      const Sprite* m = i->mask();
      if (!(m && m->precise) && rests_by_itself_(*i)) rest_(i);
    }
  }
  in_timers_ = false;
}

// Friction, then gravity into the vertical speed, then both speeds into the
// position; the previous position is kept.
void World::run_motion() {
  each_in_phase([](Instance* i) {
    if (!i->active()) return;
    if (i->friction != 0) {
      double sp = std::hypot(i->hspeed, i->vspeed);
      if (sp > 0) {
        double ns = std::max(0.0, sp - i->friction);
        i->hspeed *= ns / sp;
        i->vspeed *= ns / sp;
      }
    }
    i->vspeed += i->gravity;
    i->xprevious = i->x;
    i->yprevious = i->y;
    if (i->hspeed != 0) i->x += i->hspeed;
    if (i->vspeed != 0) i->y += i->vspeed;
  });
}

// Frames advance by the animation speed; wrapping past either end runs the
// animation-end handler.
void World::run_animation() {
  ++anim_count_;  // resting ones count it and catch up when woken
  each_in_phase([](Instance* i) {
    if (!i->active()) return;
    const Sprite* s = i->sprite_index;
    int n = s ? s->count() : 0;
    if (n == 0 || i->image_speed == 0) return;
    if (animate_once(i->image_index, i->image_speed, n)) i->on_animation_end();
  });
}

// Draw: larger depth first (smaller draws in front), creation order within;
// then the overlay pass in screen space.
void World::draw_frame() {
  gfx.begin_frame();
  draw.set_target(Target::Scene);
  gfx.clear(scene_color);
  draw_backgrounds(false);
  std::vector<Instance*> d = draw_order();
  static uint64_t passes = 0;
  draw_pass_ = &d;
  draw_pass_number_ = ++passes;
  for (Instance* i : d)
    if (i->active() && i->visible) i->on_draw();
  draw_pass_ = nullptr;
  draw_backgrounds(true);

  draw.set_target(Target::Screen);
  gfx.clear(c_black);
  for (Instance* i : d)
    if (i->active() && i->visible) i->on_draw_overlay();
  draw.set_target(Target::Scene);
  gfx.end_frame();
  gfx.present();  // a window shows the finished frame; headless does nothing
}

const std::vector<Instance*>& World::draw_pass() const {
  static const std::vector<Instance*> none;
  return draw_pass_ ? *draw_pass_ : none;
}

// Whether nothing the instance draws can land on the scene image: its kind
// says how far its drawing reaches past its sprite, and the sprite (turned
// about its origin, if it is) lies farther than that outside the view.
bool World::drawn_off_view(const Instance& i) const {
  const KindDesc& k = *i.kind_cache_;
  if (k.draw_reach < 0 || k.has(h_draw_overlay)) return false;
  const Sprite* s = i.sprite_index;
  if (!s || s->frames.empty()) return k.draw_reach == 0 && !k.has(h_draw);  // draws nothing
  Box e = sprite_extent(i);
  double m = k.draw_reach + 2;  // and the rounding to whole pixels
  double vx = std::floor(camera.x), vy = std::floor(camera.y);
  return e.r + m < vx || e.l - m > vx + gfx.scene_w() || e.b + m < vy || e.t - m > vy + gfx.scene_h();
}

Box sprite_extent(const Instance& i) {
  const Sprite* s = i.sprite_index;
  double w = std::max(s->w, s->frames[0].w), h = std::max(s->h, s->frames[0].h);
  double x = i.x, y = i.y, xs = i.image_xscale, ys = i.image_yscale;
  double l = x - s->xorig * xs, r = x + (w - s->xorig) * xs;
  double t = y - s->yorig * ys, b = y + (h - s->yorig) * ys;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (i.image_angle != 0) {
    double rad = std::hypot(std::max(x - l, r - x), std::max(y - t, b - y));
    l = x - rad, r = x + rad, t = y - rad, b = y + rad;
  }
  return {l, t, r, b, true};
}

// Larger depth first, creation order within a depth. Levels use a handful of
// depths, so instances are bucketed rather than sorted one by one. What is
// hidden or drawn wholly outside the view takes no place.
std::vector<Instance*> World::draw_order() const {
  std::vector<Instance*>& a = drawn_;
  a.clear();
  for (Instance* i : busy())
    if (i->visible && !drawn_off_view(*i)) a.push_back(i);
  std::vector<std::pair<double, std::vector<Instance*>>> buckets;
  size_t last = 0;
  for (Instance* i : a) {
    if (!buckets.empty() && buckets[last].first == i->depth) {
      buckets[last].second.push_back(i);
      continue;
    }
    size_t k = 0;
    while (k < buckets.size() && buckets[k].first != i->depth) ++k;
    if (k == buckets.size()) {
      if (buckets.size() >= 64) {  // many depths: sort plainly
        std::vector<Instance*> v = a;
        std::stable_sort(v.begin(), v.end(),
                         [](Instance* x, Instance* y) { return x->depth > y->depth; });
        return v;
      }
      buckets.push_back({i->depth, {}});
    }
    buckets[k].second.push_back(i);
    last = k;
  }
  std::sort(buckets.begin(), buckets.end(),
            [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<Instance*> out;
  out.reserve(a.size());
  for (auto& b : buckets) out.insert(out.end(), b.second.begin(), b.second.end());
  return out;
}

void World::update_camera() {
  Camera& c = camera;
  if (Instance* t = find(c.follow)) {
    double tx = t->x, ty = t->y;
    double nx = c.x, ny = c.y;
    if (tx - nx < c.hborder) nx = tx - c.hborder;
    if (nx + c.w - tx < c.hborder) nx = tx + c.hborder - c.w;
    if (ty - ny < c.vborder) ny = ty - c.vborder;
    if (ny + c.h - ty < c.vborder) ny = ty + c.vborder - c.h;
    if (c.hspeed >= 0) nx = c.x + clamp_step(nx - c.x, c.hspeed);
    if (c.vspeed >= 0) ny = c.y + clamp_step(ny - c.y, c.vspeed);
    c.x = nx, c.y = ny;
  }
  if (c.clamp) {
    c.x = std::max(0.0, std::min(c.x, scene_width - c.w));
    c.y = std::max(0.0, std::min(c.y, scene_height - c.h));
  }
}

double World::clamp_step(double d, double most) { return std::max(-most, std::min(most, d)); }

void World::draw_backgrounds(bool foreground) {
  for (Background& b : backgrounds) {
    if (!b.visible || b.foreground != foreground || b.picture.empty()) continue;
    const Sprite* s = b.shown.empty() ? nullptr : assets.find_sprite(b.shown);
    if (!s || s->frames.empty()) s = assets.find_sprite(b.picture);
    if (!s || s->frames.empty()) continue;
    b.x += b.hspeed;
    b.y += b.vspeed;
    double pw = s->w * b.xscale, ph = s->h * b.yscale;
    if (pw <= 0 || ph <= 0) continue;
    double bx = b.x + camera.x * b.parallax, by = b.y + camera.y * b.parallax;
    double x0 = bx, y0 = by;
    if (b.htiled) x0 = bx + std::floor((camera.x - bx) / pw) * pw;
    if (b.vtiled) y0 = by + std::floor((camera.y - by) / ph) * ph;
    for (double yy = y0; yy < camera.y + camera.h; yy += ph) {
      for (double xx = x0; xx < camera.x + camera.w; xx += pw) {
        draw.sprite_ext(s, 0, xx + s->xorig * b.xscale, yy + s->yorig * b.yscale, b.xscale,
                        b.yscale, 0, c_white, b.alpha);
        if (!b.htiled) break;
      }
      if (!b.vtiled) break;
    }
  }
}

}  // namespace pk
