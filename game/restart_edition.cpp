#include "game/restart_edition.h"

#include "engine/world.h"
#include "game/restorable.h"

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
  const int first_new = world->next_id();
  pk::Instance* i = world->create(*k, x_pos, y_pos);
  if (!i || !i->alive()) {
    // Either it could not pay its creation charge, or it turned into another
    // at once: then the record follows what it left (dragging that moves the
    // record) and keeps its own cell, where it makes the kind again.
    pk::Instance* left = left_by ? left_by(*world, *k, first_new) : nullptr;
    if (!left) return nullptr;
    if (auto* r = dynamic_cast<restorable*>(left)) r->take_record(*this, id);
    id_obj = left->id;
    return left;
  }
  if (auto* r = dynamic_cast<restorable*>(i)) r->take_record(*this, id);
  id_obj = i->id;
  x_pos = i->x;
  y_pos = i->y;
  return i;
}

restart_edition* restart_edition::record_of(pk::Instance& i) {
  restart_edition* r = i.world ? i.world->create<restart_edition>(i.x, i.y) : nullptr;
  if (!r) return nullptr;
  std::string_view stored = pk::KindRegistry::get().stored_id(i.kind());
  r->obj = stored.empty() ? std::string(i.kind_name()) : std::string(stored);
  r->x_pos = i.x;
  r->y_pos = i.y;
  r->id_obj = i.id;
  if (auto* kept = dynamic_cast<restorable*>(&i)) kept->obj_generador = r->id;
  return r;
}

void restart_edition::on_step() {
  if (can_create == 1) {
    create_now();
    can_create = 0;
  }
  if (editor_step) editor_step(*this);
}

void restart_edition::fields(pk::Fields& f) const {
  f.add("can_create", can_create);
  record_fields(*this, f);
  f.add("id_obj", id_obj);
}

}  // namespace pelko
