#include "editor/restart_edition.h"

#include "editor/common.h"
#include "editor/cursor.h"
#include "editor/restorable.h"
#include "engine/world.h"
#include "terrain/blockparent.h"

namespace pelko {

PK_DEFINE_KIND(restart_edition)

void restart_edition::on_create() {
  visible = false;
  image_speed = 0;
}

const pk::KindDesc* restart_edition::kind_of(const std::string& stored_id) {
  if (stored_id.empty()) return nullptr;
  // Only the identifiers level files store: a file must not be able to make
  // the game's controllers (a second level manager, loader or player).
  const pk::KindDesc* k = pk::KindRegistry::get().by_stored_id(stored_id);
  return k && k->make ? k : nullptr;
}

pk::Instance* restart_edition::create_now() {
  const pk::KindDesc* k = kind_of(obj);
  if (!k) return nullptr;
  pk::Instance* i = world->create(*k, x_pos, y_pos);
  if (!i || !i->alive()) return nullptr;  // it could not pay its creation charge
  if (auto* r = dynamic_cast<restorable*>(i)) {
    r->wings = wings_obj;
    r->obj_generador = id;
  }
  id_obj = i->id;
  x_pos = i->x;
  y_pos = i->y;
  if (std::string_view(i->kind_name()) == "block" && i->is<blockparent>())
    static_cast<blockparent*>(i)->sprout = sprout_obj;
  return i;
}

void restart_edition::on_step() {
  if (can_create == 1) {
    create_now();
    can_create = 0;
  }
  // While the editor drags something, every record follows its instance's
  // cell, so the dragged one lands where it is dropped.
  if (obj.empty() || id_obj == 0 || !editing(*world)) return;
  const cursor* c = editor_cursor(*world);
  if (!c || c->move == 0 || c->object_move == 0) return;
  if (pk::Instance* i = world->find(id_obj)) {
    x = x_pos = snap(i->x, 16);
    y = y_pos = snap(i->y, 16);
  }
}

void restart_edition::fields(pk::Fields& f) const {
  PK_FIELDS(f, can_create, obj, x_pos, y_pos, sprout_obj, wings_obj, big_obj, id_obj, g_apilar,
            g_obj_apilar, g_obj_apilar_wings, door_x, door_y, direct_plat);
}

}  // namespace pelko
