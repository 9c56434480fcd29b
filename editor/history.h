// Undo and redo of the editor. Every step is written in terms of what a level
// is made of (restore records and ground tiles, the theme, the start marker),
// never of the live instances play moves about, so the history holds across
// any number of switches between editing and playing.
#pragma once
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/record.h"

namespace pk {
class World;
}

namespace pelko {

class restart_edition;

// What a record holds of the level (everything the level file keeps).
struct RecordData : PlacedObject {
  static RecordData of(const restart_edition& r);
  void into(restart_edition& r) const;
};

class History {
 public:
  static constexpr size_t kMaxSteps = 1000;

  // Changes made between begin() and end() are one step (a painted or
  // erased stroke, a drop into a block); outside a group each change is a
  // step of its own. An empty group leaves no step.
  void begin();
  void end();

  void record_added(const restart_edition& r);
  void record_removed(const restart_edition& r, const RecordData& was);
  void record_changed(const restart_edition& r, const RecordData& was);
  void ground_added(double x, double y);
  void theme_changed(const std::string& was, const std::string& now);
  void marker_moved(double x0, double y0, double x1, double y1);

  bool undo(pk::World& w);
  bool redo(pk::World& w);
  size_t undo_depth() const { return undo_.size(); }
  size_t redo_depth() const { return redo_.size(); }
  void clear();

 private:
  struct Change {
    enum Kind { added, removed, changed, ground, theme, marker } kind = added;
    int handle = 0;  // the record, through handle_ids_
    RecordData before, after;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string bg0, bg1;
  };
  struct Step {
    std::vector<Change> changes;
  };
  void push(Change c);
  // A change of a record: what it held before (`was`) and, with `now`, what it
  // holds now.
  void record_change(Change::Kind kind, const restart_edition& r, const RecordData* was, bool now);
  void apply(pk::World& w, const Change& c, bool forward);
  int handle_of(const restart_edition& r);
  restart_edition* record(pk::World& w, int handle, const RecordData& last);
  restart_edition* make_record(pk::World& w, int handle, const RecordData& d);
  void remove_record(pk::World& w, int handle, const RecordData& last);

  std::deque<Step> undo_, redo_;
  Step open_;
  int depth_ = 0;
  int next_handle_ = 1;
  std::unordered_map<int, int> handle_ids_;  // handle -> record id
  std::unordered_map<int, int> id_handles_;  // record id -> handle
};

}  // namespace pelko
