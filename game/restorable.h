// What every object placed in a level keeps of its restore record: the record
// that re-creates it and the winged flag the record hands over.
#pragma once
#include "game/record.h"

namespace pelko {

struct restorable {
  int obj_generador = 0;  // the restore record; 0 when there is none
  double wings = 0;
  virtual ~restorable() = default;
  // Takes what its restore record `record_id` hands on when it re-creates it.
  // A kind that keeps more of the record adds to this.
  virtual void take_record(const PlacedObject& record, int record_id) {
    wings = record.wings_obj;
    obj_generador = record_id;
  }
};

}  // namespace pelko
