/*
 * Runs the editor scene without a window, inside a temporary level folder, and turns test gestures
 * into raw input. Construction sets the folder and nivel globals, calls the caller's hook, and
 * only then starts the scene and runs two frames. Button and key calls change the raw state and
 * run one frame so that the game sees it; moving the pointer runs none. Lookups by kind name go
 * through the registry, where an unknown name counts as no instances.
 */
#include "editor_world.h"

#include <unistd.h>

#include <map>
#include <string>

#include "editor/palette.h"
#include "engine/assets.h"
#include "engine/kind.h"
#include "game/globals.h"

namespace pelko::test {

PK_DEFINE_KIND(editor_stand_in)
PK_DEFINE_KIND(stand_in_physics)
PK_DEFINE_KIND(rumbo_chase)
PK_DEFINE_KIND(deadpelko)

namespace {
// Stand-ins of these kinds show the picture their contents code comes from.
const char* picture_of(const std::string& name) {
  static const std::map<std::string, const char*> p = {{"korrapod", "spr_korrapod"},
                                                      {"rumbo_chase", "spr_rumbo_chase"}};
  auto it = p.find(name);
  return it == p.end() ? nullptr : it->second;
}
// A one-cell picture under the given name (the game's own when it has one).
const pk::Sprite* named_cell(const char* name) {
  pk::Assets& a = shared_assets();
  if (const pk::Sprite* s = a.find_sprite(name)) return s;
  // A copy is renamed, so the shared cell picture keeps its own name.
  pk::Sprite s = *cell_sprite();
  s.name = name;
  return a.add_sprite(std::move(s));
}
}  // namespace

void editor_stand_in::on_create() {
  const char* p = picture_of(kind_name());
  sprite_index = p ? named_cell(p) : cell_sprite();
  image_speed = 0;
}

void stand_in_physics::on_create() {
  const char* p = picture_of(kind_name());
  sprite_index = p ? named_cell(p) : cell_sprite();
  image_speed = 0;
}

EditorWorld::EditorWorld(double nivel, std::function<void(EditorWorld&)> before_start) {
  dir = std::filesystem::temp_directory_path() /
        ("pelko_editor_" + std::to_string(::getpid()) + "_" + std::to_string(rand()));
  std::filesystem::create_directories(dir);
  global.directorio = dir.string() + "/";
  global.nivel = nivel;
  if (before_start) before_start(*this);
  world.start("rm_editor");
  run(2);
}

EditorWorld::~EditorWorld() {
  // With an error code the removal reports failure instead of throwing, which a destructor must
  // not do.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void EditorWorld::pointer(double px, double py) { input.raw_pointer(px, py, px, py); }
void EditorWorld::down() {
  input.raw_button(true);
  run(1);
}
void EditorWorld::up() {
  input.raw_button(false);
  run(1);
}
void EditorWorld::click(double px, double py) {
  pointer(px, py);
  down();
  up();
}
void EditorWorld::key(int code, bool d) {
  input.raw_key(code, d);
  run(1);
}
// Cards stand 26 pixels apart and the 8 lands inside one: slot 3 is pressed at x = 38 + 78 + 8 =
// 124.
void EditorWorld::pick_card(int value) { click(38 + 26 * value + 8, 8); }
void EditorWorld::select(int value) {
  card_item* card = nullptr;
  for (card_item* c : world.all<card_item>())
    if (c->value == value) card = c;
  // Stops once the kind is held, because another press would put it down. With no such card
  // nothing is pressed.
  for (int i = 0; card && i < 2 && cur()->item_add != card->obj; ++i) pick_card(value);
}
void EditorWorld::toggle(int frames) {
  click(14, 8);
  run(frames);
}

pk::Instance* EditorWorld::placed(const pk::KindDesc& k, double x, double y) {
  pk::Instance* i = world.create(k, x, y);
  auto* rec = world.create<restart_edition>(x, y);
  rec->obj = std::string(pk::KindRegistry::get().stored_id(k));
  rec->x_pos = x;
  rec->y_pos = y;
  rec->id_obj = i->id;
  // `k` must also derive from restorable, or this cast gives null. The two ids tie instance and
  // record both ways.
  dynamic_cast<restorable*>(i)->obj_generador = rec->id;
  return i;
}

int EditorWorld::count(const char* kind) const {
  const pk::KindDesc* k = pk::KindRegistry::get().by_name(kind);
  return k ? world.count(*k) : 0;
}

std::vector<pk::Instance*> EditorWorld::all(const char* kind) const {
  const pk::KindDesc* k = pk::KindRegistry::get().by_name(kind);
  return k ? world.all(*k) : std::vector<pk::Instance*>{};
}

pk::Instance* EditorWorld::at(const char* kind, double x, double y) const {
  // Compares exactly, so pass the snapped cell, not the point clicked.
  for (pk::Instance* i : all(kind))
    if (i->x == x && i->y == y) return i;
  return nullptr;
}

}  // namespace pelko::test
