/*
 * Undo and redo work by storing small descriptions of changes and replaying them against the
 * world, backwards for undo and forwards for redo. The recording calls build a Change and hand it
 * to push(), which gathers changes in open_ until the outermost end() moves them to undo_ as one
 * step. Undo and redo send a step's changes through apply(), which bypasses push(), so replaying
 * records nothing new and keeps the redo list. Records are named by handles that outlive their
 * ids: two maps tie handle and id together, and both must be updated whenever a record is made
 * again.
 */
#include "editor/history.h"

#include <cmath>

#include "editor/bg_selection.h"
#include "editor/pelko_editor.h"
#include "game/restart_edition.h"
#include "game/restorable.h"
#include "engine/world.h"
#include "terrain/blockparent.h"
#include "terrain/ground.h"

namespace pelko {

// The casts copy just the PlacedObject part of the record, so ids and links to live objects stay
// out of the history.
RecordData RecordData::of(const restart_edition& r) {
  RecordData d;
  static_cast<PlacedObject&>(d) = r;
  return d;
}

// The instance position is set along with x_pos and y_pos, so the record stands where its data
// says.
void RecordData::into(restart_edition& r) const {
  static_cast<PlacedObject&>(r) = *this;
  r.x = x_pos;
  r.y = y_pos;
}

void History::begin() { ++depth_; }

// Groups nest: with two begin() calls open, the first end() merely lowers depth_ to 1 and the
// second closes the step. An end() without a begin() is ignored. Past kMaxSteps the oldest step is
// dropped.
void History::end() {
  if (depth_ == 0) return;
  if (--depth_ > 0 || open_.changes.empty()) return;
  undo_.push_back(std::move(open_));
  open_ = Step{};
  if (undo_.size() > kMaxSteps) undo_.pop_front();
}

void History::clear() {
  undo_.clear();
  redo_.clear();
  open_ = Step{};
  depth_ = 0;
  handle_ids_.clear();
  id_handles_.clear();
}

// Outside a group the depth is raised by hand and end() called, so a lone change goes through the
// same closing and trimming as a group.
void History::push(Change c) {
  redo_.clear();  // a new change forgets what was undone
  open_.changes.push_back(std::move(c));
  if (depth_ == 0) {
    ++depth_;
    end();
  }
}

int History::handle_of(const restart_edition& r) {
  auto it = id_handles_.find(r.id);
  if (it != id_handles_.end()) return it->second;
  int h = next_handle_++;
  id_handles_[r.id] = h;
  handle_ids_[h] = r.id;
  return h;
}

// Reads the record as it stands now, so a caller reporting a change must alter the record first
// and pass the earlier contents in `was`.
void History::record_change(Change::Kind kind, const restart_edition& r, const RecordData* was,
                            bool now) {
  Change c;
  c.kind = kind;
  c.handle = handle_of(r);
  if (was) c.before = *was;
  if (now) c.after = RecordData::of(r);
  push(std::move(c));
}

void History::record_added(const restart_edition& r) { record_change(Change::added, r, nullptr, true); }

void History::record_removed(const restart_edition& r, const RecordData& was) {
  record_change(Change::removed, r, &was, false);
}

void History::record_changed(const restart_edition& r, const RecordData& was) {
  record_change(Change::changed, r, &was, true);
}

// The position must be the tile's exact corner, because ground_at() compares it for equality when
// the step is replayed.
void History::ground_added(double x, double y) {
  Change c;
  c.kind = Change::ground;
  c.x0 = x;
  c.y0 = y;
  push(std::move(c));
}

void History::theme_changed(const std::string& was, const std::string& now) {
  Change c;
  c.kind = Change::theme;
  c.bg0 = was;
  c.bg1 = now;
  push(std::move(c));
}

void History::marker_moved(double x0, double y0, double x1, double y1) {
  Change c;
  c.kind = Change::marker;
  c.x0 = x0;
  c.y0 = y0;
  c.x1 = x1;
  c.y1 = y1;
  push(std::move(c));
}

// The record a handle stands for. Saving replaces every record by a fresh
// copy, so a record that is gone is looked for by what it last held.
restart_edition* History::record(pk::World& w, int handle, const RecordData& last) {
  auto it = handle_ids_.find(handle);
  if (it != handle_ids_.end())
    if (auto* r = w.find_as<restart_edition>(it->second)) return r;
  for (restart_edition* r : w.all<restart_edition>())
    if (r->obj == last.obj && r->x_pos == last.x_pos && r->y_pos == last.y_pos &&
        !id_handles_.count(r->id)) {
      handle_ids_[handle] = r->id;
      id_handles_[r->id] = handle;
      return r;
    }
  return nullptr;
}

// The id the handle had before is dropped from id_handles_ and the new one entered in both maps,
// so older steps naming this handle reach the new record. The data goes in before create_now()
// runs.
restart_edition* History::make_record(pk::World& w, int handle, const RecordData& d) {
  auto* r = w.create<restart_edition>(d.x_pos, d.y_pos);
  if (!r) return nullptr;
  d.into(*r);
  auto old = handle_ids_.find(handle);
  if (old != handle_ids_.end()) id_handles_.erase(old->second);
  handle_ids_[handle] = r->id;
  id_handles_[r->id] = handle;
  r->create_now();
  return r;
}

// The live object goes with its record, unless it is a restorable that names another record as its
// generator. The handle stays in handle_ids_, ready for make_record() to rebind.
void History::remove_record(pk::World& w, int handle, const RecordData& last) {
  restart_edition* r = record(w, handle, last);
  if (!r) return;
  if (pk::Instance* i = w.find_any(r->id_obj)) {
    auto* rs = dynamic_cast<restorable*>(i);
    if (!rs || rs->obj_generador == r->id) i->destroy();
  }
  id_handles_.erase(r->id);
  r->destroy();
}

namespace {

// Fresh frames for the tiles around a cell whose tile came or went.
void retile_around(pk::World& w, double x, double y) {
  // Covers the cell and its eight neighbours: for a cell at 32, 48 the search runs from 16, 32 to
  // 63, 79. The area is activated before it is searched.
  w.activate_region(x - 16, y - 16, 48, 48);
  for (pk::Instance* t : w.all_in_rect(x - 16, y - 16, x + 31, y + 31, ground::desc()))
    if (t->alive()) t->image_index = auto_tile(*t);
}

// A tile that merely overlaps the cell does not count; its corner must match exactly.
pk::Instance* ground_at(pk::World& w, double x, double y) {
  w.activate_region(x, y, 16, 16);
  for (pk::Instance* t : w.all_in_rect(x, y, x + 15, y + 15, ground::desc()))
    if (t->alive() && t->x == x && t->y == y) return t;
  return nullptr;
}

// The start position moves with the object, so both agree with the record. An object generated by
// another record is left where it is.
void move_to_record(pk::World& w, restart_edition& r) {
  pk::Instance* i = w.find_any(r.id_obj);
  if (!i) return;
  auto* rs = dynamic_cast<restorable*>(i);
  if (rs && rs->obj_generador != r.id) return;
  i->x = i->xstart = r.x_pos;
  i->y = i->ystart = r.y_pos;
  if (std::string_view(i->kind_name()) == "block" && i->is<blockparent>())
    static_cast<blockparent*>(i)->sprout = r.sprout_obj;
}

}  // namespace

void History::apply(pk::World& w, const Change& c, bool forward) {
  switch (c.kind) {
    case Change::added:
      if (forward)
        make_record(w, c.handle, c.after);
      else
        remove_record(w, c.handle, c.after);
      break;
    case Change::removed:
      if (forward)
        remove_record(w, c.handle, c.before);
      else
        make_record(w, c.handle, c.before);
      break;
    case Change::changed: {
      // `from` is what the record holds before this replay, which record() needs to find it again
      // after its id has changed; `to` is what it must hold afterwards.
      const RecordData& from = forward ? c.before : c.after;
      const RecordData& to = forward ? c.after : c.before;
      if (restart_edition* r = record(w, c.handle, from)) {
        to.into(*r);
        move_to_record(w, *r);
      }
      break;
    }
    case Change::ground:
      if (forward) {
        // A tile already in the cell is kept, so redo does not stack a second one on it.
        if (!ground_at(w, c.x0, c.y0))
          if (pk::Instance* t = w.create<ground>(c.x0, c.y0)) t->image_speed = 0;
      } else if (pk::Instance* t = ground_at(w, c.x0, c.y0)) {
        t->destroy();
      }
      retile_around(w, c.x0, c.y0);
      break;
    case Change::theme:
      apply_theme(w, forward ? c.bg1 : c.bg0);
      break;
    case Change::marker:
      if (pelko_editor* m = w.first<pelko_editor>()) {
        m->x = forward ? c.x1 : c.x0;
        m->y = forward ? c.y1 : c.y0;
      }
      break;
  }
}

// A step is taken back only between changes: never in the middle of a
// stroke that has changed something already.
bool History::undo(pk::World& w) {
  if (!open_.changes.empty() || undo_.empty()) return false;
  Step s = std::move(undo_.back());
  undo_.pop_back();
  // Last change first: if a stroke removed one record and then added another in its place, the
  // added one goes before the removed one returns.
  for (auto it = s.changes.rbegin(); it != s.changes.rend(); ++it) apply(w, *it, false);
  redo_.push_back(std::move(s));
  return true;
}

bool History::redo(pk::World& w) {
  if (!open_.changes.empty() || redo_.empty()) return false;
  Step s = std::move(redo_.back());
  redo_.pop_back();
  for (const Change& c : s.changes) apply(w, c, true);
  undo_.push_back(std::move(s));
  return true;
}

}  // namespace pelko
