// The game started headless in one of its scenes, driven the way a player
// drives the menus: the pointer's button pressed at points of the view,
// typed text, and level files in the working folder.
#pragma once
#include <string>
#include <vector>

#include "engine/files.h"
#include "shell/shell_world.h"
#include "storage/level_file.h"

namespace pelko::test {

class MenuTest : public ShellTest {
 protected:
  // Starts the game in `scene` and waits out the transition.
  void go(const char* scene, int settle = 40) {
    if (mixer.sound_count() == 0) {
      shared_assets();
      mixer.share_bank(shared_sounds());
    }
    opt.scene = scene;
    boot();
    run(settle);
  }
  void point(double vx, double vy) { input.raw_pointer(vx, vy, vx * 2, vy * 2); }
  // A press and release of the pointer's button at a point of the view.
  void click(double vx, double vy) {
    point(vx, vy);
    input.raw_button(true);
    run(1);
    input.raw_button(false);
    run(1);
  }
  void type(const std::string& text) {
    input.raw_text(text);
    run(1);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  bool exists(const std::string& name) const { return pk::file_exists(path(name)); }
  // A small level file: `tag` names its background so files can be told apart.
  void level_file(const std::string& name, const std::string& fondo = "bg_ground",
                  int objects = 1) {
    LevelDoc d;
    d.settings.fondo = fondo;
    d.settings.cronometro = 300;
    d.settings.jugador_x = 64;
    d.settings.jugador_y = 352;
    d.settings.modo_noche = 0;
    d.settings.level_size = 9600;
    d.settings.apariencia = 2;
    for (int i = 0; i < 4; ++i) d.ground.push_back({16.0 * i, 400, 28});
    for (int i = 0; i < objects; ++i) {
      PlacedObject o;
      o.obj = "obj_block";
      o.x_pos = 160 + 16.0 * i;
      o.y_pos = 320;
      d.objects.push_back(o);
    }
    ASSERT_TRUE(write_level(path(name), d));
  }
  // Level files "lv00.sav", "lv01.sav", ... (listed in that order).
  void level_files(int n) {
    for (int i = 0; i < n; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "lv%02d.sav", i);
      level_file(name);
    }
  }
  template <class K>
  K* one() const {
    return world->first<K>();
  }
  template <class K>
  int count() const {
    return world->count(K::desc());
  }
};

}  // namespace pelko::test
