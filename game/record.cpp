/*
 * Turns a placed object into JSON or a dump by walking one table that ties each key to a member. A
 * key added to the table reaches both outputs without further code.
 */
#include "game/record.h"

#include "engine/fields.h"

namespace pelko {

// Each row sets either `num` or `text`, and the loops below rely on it: with `num` null they use
// `text` unchecked. `big_obj` is still written with its actual value, since `read` isn't consulted
// there.
const RecordKey kRecordKeys[12] = {
    {"obj", nullptr, &PlacedObject::obj},
    {"x_pos", &PlacedObject::x_pos, nullptr, true},
    {"y_pos", &PlacedObject::y_pos, nullptr, true},
    {"sprout_obj", &PlacedObject::sprout_obj},
    {"wings_obj", &PlacedObject::wings_obj},
    // A loaded record's size flag is always 0.
    {"big_obj", &PlacedObject::big_obj, nullptr, false, false},
    {"direct_plat", &PlacedObject::direct_plat},
    {"g_apilar", &PlacedObject::g_apilar},
    {"g_obj_apilar", nullptr, &PlacedObject::g_obj_apilar},
    {"g_obj_apilar_wings", &PlacedObject::g_obj_apilar_wings},
    {"door_x", &PlacedObject::door_x},
    {"door_y", &PlacedObject::door_y},
};

nlohmann::json record_to_json(const PlacedObject& o) {
  nlohmann::json j = nlohmann::json::object();
  for (const RecordKey& k : kRecordKeys) {
    if (k.num)
      j[k.key] = o.*k.num;
    else
      j[k.key] = o.*k.text;
  }
  return j;
}

void record_fields(const PlacedObject& o, pk::Fields& f) {
  for (const RecordKey& k : kRecordKeys) {
    if (k.num)
      f.add(k.key, o.*k.num);
    else
      f.add(k.key, o.*k.text);
  }
}

}  // namespace pelko
