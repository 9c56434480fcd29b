#include "storage/autosave.h"

#include "engine/world.h"
#include "level/levelmanager.h"
#include "game/globals.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/scene_scripts.h"
#include "storage/editor_links.h"
#include "storage/scene_doc.h"

namespace pelko {

PK_DEFINE_KIND(guardando)
PK_DEFINE_KIND(guardando_pause)

namespace {
bool in_editor(const pk::World& w) { return level_of(w).in_editor(); }
}  // namespace

bool write_autosave(pk::World& w) {
  LevelDoc doc;
  // Without a player (or its body) the level starts where the editor's
  // marker stands.
  double px = 0, py = 0;
  if (!player_point(w, px, py))
    if (pk::Instance* m = start_marker(w)) px = m->x, py = m->y;
  // The editor keeps its own records: the layout being built must survive
  // a pause or a stage advance during a test play.
  doc.objects = collect_scene(w, Collect::autosave, !in_editor(w));
  doc.settings = scene_settings(w, px, py);
  doc.ground = scene_ground(w);
  return write_level(global.directorio + kAutosaveName, doc);
}

void guardando::on_create() {
  depth = -100;
  alarm[save] = 5;
}

void guardando::on_timer(int slot) {
  if (slot != save) return;
  if (writes()) write_autosave(*world);
  destroy();
}

void guardando::on_draw() {
  pk::Draw& d = world->draw;
  d.font = global.font;
  d.halign = pk::HAlign::left;
  d.valign = pk::VAlign::top;
  d.color = pk::c_white;
  double vx = world->camera.x + 100, vy = world->camera.y + 100;
  d.text(vx, vy, "guardando...");
  d.text_ext(vx, vy, "guardando...", 2, 2);
}

bool guardando_pause::writes() const {
  return !(in_editor(*world) && level_of(*world).editing());
}

void guardando_pause::on_destroy() {
  if (in_editor(*world) || world->scene_change_pending()) return;
  kinds::menu_pausa.create(*world, world->camera.x, world->camera.y);
  // The press that paused must not also close the menu.
  world->input.clear(pk::vk::enter);
  touch_keys(*world, {4, 5});
}

}  // namespace pelko
