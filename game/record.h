// The placed-object record: what a level file's "NIVEL" entry, a restore
// record (`restart_edition`) and the loaders and savers hold of one object
// placed in a level. One list of its keys reads JSON, writes JSON and dumps.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace pk {
class Fields;
}

namespace pelko {

struct PlacedObject {
  std::string obj;  // stored identifier of the kind ("obj_block_rock")
  double x_pos = 0, y_pos = 0;
  double sprout_obj = -1;  // contents code of a question block
  double wings_obj = 0;
  double big_obj = 0;
  double direct_plat = 0;
  double g_apilar = 0;
  std::string g_obj_apilar;
  double g_obj_apilar_wings = 0;
  double door_x = 0, door_y = 0;
};

// One key of the record and its member.
struct RecordKey {
  const char* key;
  double PlacedObject::*num = nullptr;        // a number, or
  std::string PlacedObject::*text = nullptr;  // a text
  bool position = false;                      // must lie within the level's reach
  bool read = true;                           // read from files (false: always its default)
};

// The twelve keys, in the order the file lists them.
extern const RecordKey kRecordKeys[12];

// The record as a "NIVEL" entry.
nlohmann::json record_to_json(const PlacedObject& o);
// Every key of the record into a dump.
void record_fields(const PlacedObject& o, pk::Fields& f);

}  // namespace pelko
