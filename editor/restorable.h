// What every object placed in a level keeps of its restore record: the record
// that re-creates it and the winged flag the record hands over.
#pragma once

namespace pelko {

struct restorable {
  int obj_generador = 0;  // the restore record; 0 when there is none
  double wings = 0;
  virtual ~restorable() = default;
};

}  // namespace pelko
