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
  // Creates the record's instance now and returns what stands for it: the
  // instance, or what it left when it turned into another at once (the
  // beetle leaves a shell); null when its kind is unknown or nothing lasted.
  pk::Instance* create_now();
  // The kind a stored identifier names; null when none.
  static const pk::KindDesc* kind_of(const std::string& stored_id);
  // A fresh record of `i`: its stored identifier (its kind's name when it has
  // none), its position and itself; `i` keeps it when it is restorable.
  static restart_edition* record_of(pk::Instance& i);
  // What the editor adds to every record's step (a record follows the
  // instance the editor drags); set by the editor folder.
  static inline void (*editor_step)(restart_edition& r) = nullptr;
  // What an instance of `made` left when it removed itself the moment it was
  // made, among the instances from id `first_new` on; null when it left
  // nothing that stands for it (or could not pay for itself). Set by the
  // editor folder, which knows what a placed object leaves.
  static inline pk::Instance* (*left_by)(pk::World& w, const pk::KindDesc& made,
                                         int first_new) = nullptr;
};

}  // namespace pelko
