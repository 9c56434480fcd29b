// A headless editor scene driven like a player drives it: the pointer in view
// pixels, its button, keys, and frames.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/cursor.h"
#include "editor/editormanager.h"
#include "game/restart_edition.h"
#include "game/restorable.h"
#include "engine/world.h"
#include "entities/physicsparent.h"
#include "level/levelmanager.h"
#include "support/test_world.h"

namespace pelko::test {

// Stand-ins for kinds that other parts of the game build, used only while
// the real ones are missing. Each keeps its restore record like a placed
// kind does and carries the picture its contents code is read from.
class editor_stand_in : public pk::Instance, public restorable {
  PK_KIND(editor_stand_in, pk::Instance)

 public:
  double apilar = 0, apilado = 0;
  void on_create() override;
  void fields(pk::Fields& f) const override { PK_FIELDS(f, obj_generador, apilar, apilado); }
};
// Stand-ins for the items and enemies: they are physics entities.
class stand_in_physics : public physicsparent, public restorable {
  PK_KIND(stand_in_physics, physicsparent)

 public:
  double apilar = 0, apilado = 0;
  void on_create() override;
  void on_step() override {}
  void fields(pk::Fields& f) const override { PK_FIELDS(f, obj_generador, apilar, apilado); }
};
#define PELKO_EDITOR_STAND_IN(Name, Parent) \
  class Name : public Parent {              \
    PK_KIND(Name, Parent)                   \
  };
PELKO_EDITOR_STAND_IN(rumbo_chase, stand_in_physics)
PELKO_EDITOR_STAND_IN(deadpelko, editor_stand_in)

// The kind of that name: the game's own, or the stand-in of the same name,
// registered with the stored identifier "obj_" + name.
template <class Stand>
const pk::KindDesc& kind_for(const char* name) {
  auto& r = pk::KindRegistry::get();
  if (const pk::KindDesc* k = r.by_name(name)) return *k;
  r.add(Stand::desc(), std::string("obj_") + name);
  return Stand::desc();
}

struct EditorWorld : TestWorld {
  std::filesystem::path dir;
  // `before_start` runs with the level folder made, before the scene starts.
  explicit EditorWorld(double nivel = 20, std::function<void(EditorWorld&)> before_start = {});
  ~EditorWorld();

  void pointer(double vx, double vy);  // view pixels
  void down();
  void up();
  void click(double vx, double vy);  // press and release, two frames
  void key(int code, bool down);
  void run(int frames) { TestWorld::run(frames); }

  // Presses the palette card of slot `value`.
  void pick_card(int value);
  // Presses it until the cursor holds its kind (slot 0 starts shown
  // selected, so its first press deselects it).
  void select(int value);
  // Presses the play/edit button and waits until the switch is done.
  void toggle(int frames = 40);
  // A view point over the scene point (x, y) (the camera does not move).
  double vx(double x) const { return x - world.camera.x; }
  double vy(double y) const { return y - world.camera.y; }

  // An instance of `k` at (x, y) with its restore record, as a cursor places
  // one; returns the instance.
  pk::Instance* placed(const pk::KindDesc& k, double x, double y);

  levelmanager* lm() const { return world.first<levelmanager>(); }
  editormanager* em() const { return world.first<editormanager>(); }
  cursor* cur() const { return world.first<cursor>(); }
  int count(const char* kind) const;
  std::vector<pk::Instance*> all(const char* kind) const;
  std::vector<restart_edition*> records() const { return world.all<restart_edition>(); }
  pk::Instance* at(const char* kind, double x, double y) const;
};

}  // namespace pelko::test
