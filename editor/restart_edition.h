// Restore record: one per placed object; creates its instance on request.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class restart_edition : public pk::Instance {
  PK_KIND(restart_edition, pk::Instance)

 public:
  double can_create = 0;
  std::string obj;  // stored identifier of the kind to create
  double x_pos = 0, y_pos = 0;
  double sprout_obj = -1;
  double wings_obj = 0;
  double big_obj = 0;
  int id_obj = 0;
  double g_apilar = 0;
  std::string g_obj_apilar;
  double g_obj_apilar_wings = 0;
  double door_x = 0, door_y = 0;
  double direct_plat = 0;
  double heath = 0;  // copied by the autosave snapshots; not in the file

  void on_create() override;
  void on_step() override;
  void fields(pk::Fields& f) const override;
  // Creates the record's instance now; null when its kind is unknown or the
  // instance removed itself at once.
  pk::Instance* create_now();
  // The kind a stored identifier names; null when none.
  static const pk::KindDesc* kind_of(const std::string& stored_id);
};

}  // namespace pelko
