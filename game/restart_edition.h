// Restore record: one per placed object; creates its instance on request.
#pragma once
#include <string>

#include "engine/instance.h"
#include "game/record.h"

namespace pelko {

class restart_edition : public pk::Instance, public PlacedObject {
  PK_KIND(restart_edition, pk::Instance)

 public:
  double can_create = 0;
  int id_obj = 0;
  double heath = 0;  // copied by the autosave snapshots; not in the file

  void on_create() override;
  void on_step() override;
  void fields(pk::Fields& f) const override;
  // Creates the record's instance now; null when its kind is unknown or the
  // instance removed itself at once.
  pk::Instance* create_now();
  // The kind a stored identifier names; null when none.
  static const pk::KindDesc* kind_of(const std::string& stored_id);
  // A fresh record of `i`: its stored identifier (its kind's name when it has
  // none), its position and itself; `i` keeps it when it is restorable.
  static restart_edition* record_of(pk::Instance& i);
  // What the editor adds to every record's step (a record follows the
  // instance the editor drags); set by the editor folder.
  static inline void (*editor_step)(restart_edition& r) = nullptr;
};

}  // namespace pelko
