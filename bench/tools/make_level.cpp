// Writes level files for trying the game and for measuring it: "demo" (a
// short level with every ground shape, blocks, springs, bumpers and gates) and
// "stress" (a long level of thousands of tiles and objects). The ground tiles
// get their frames from the game's own auto-tiler, as the editor would.
//   pelko_make_level demo|stress FILE
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx.h"
#include "engine/input.h"
#include "engine/window.h"
#include "engine/world.h"
#include "shell/game.h"
#include "storage/level_file.h"
#include "terrain/ground.h"

namespace {

using namespace pelko;

struct Builder {
  pk::NullGfx gfx;
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  pk::Input input;
  pk::Window window;
  pk::Assets assets;
  std::unique_ptr<pk::World> world;
  std::vector<pk::Instance*> tiles;
  LevelDoc doc;

  Builder(double width, const char* background) {
    assets.load_dir(pk::find_assets_dir(nullptr), nullptr);
    world = std::make_unique<pk::World>(gfx, mixer, input, window, assets);
    register_game(*world, {});
    pk::SceneDef s;
    s.name = "rm_make_level";
    s.width = width;
    s.height = 432;
    world->add_scene(s);
    world->start("rm_make_level");
    doc.settings.fondo = background;
    doc.settings.cronometro = 300;
    doc.settings.jugador_x = 48;
    doc.settings.jugador_y = 336 - 32;
    doc.settings.modo_noche = 0;
    doc.settings.level_size = width;
    doc.settings.apariencia = 2;
  }
  void tile(int cx, int cy) {
    if (pk::Instance* t = world->create("ground", cx * 16.0, cy * 16.0)) tiles.push_back(t);
  }
  void box(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) tile(x, y);
  }
  void object(const char* id, int cx, int cy, double sprout = -1) {
    PlacedObject o;
    o.obj = id;
    o.x_pos = cx * 16.0;
    o.y_pos = cy * 16.0;
    o.sprout_obj = sprout;
    doc.objects.push_back(o);
  }
  bool write(const std::string& path) {
    for (pk::Instance* t : tiles)
      doc.ground.push_back({double(t->x), double(t->y), double(auto_tile(*t))});
    return write_level(path, doc);
  }
};

// 27 rows of 16 px: the floor's top is row 21 (y 336).
void demo(Builder& b) {
  b.box(0, 21, 29, 26);        // the first stretch of floor
  b.box(33, 21, 44, 26);       // after a gap
  b.box(38, 18, 40, 20);       // a step
  b.box(48, 19, 60, 26);       // a raised part
  b.box(52, 14, 54, 15);       // a floating ledge
  b.box(64, 21, 90, 26);
  b.box(70, 17, 70, 20);       // a wall to turn at
  b.box(0, 0, 0, 20);          // the left wall
  b.object("obj_block", 8, 17);
  b.object("obj_block", 9, 17, 1);
  b.object("ICE", 10, 17);
  b.object("ICE", 11, 17);
  b.object("obj_block", 12, 17, 2);
  b.object("obj_block_rock", 16, 20);
  b.object("obj_block_rock", 17, 20);
  b.object("obj_block_ice", 20, 20);
  b.object("obj_block_ice", 21, 20);
  b.object("obj_spring", 26, 20);
  b.object("obj_bumper", 36, 18);
  b.object("ICE", 44, 16);
  b.object("obj_block", 45, 16, -23);
  b.object("obj_bumper", 58, 16);
  b.object("obj_block_rock", 66, 20);
  b.object("obj_spring", 80, 20);
}

void stress(Builder& b) {
  int width = int(b.world->scene_width / 16);
  for (int x = 0; x < width; ++x) {
    int top = 21 - (x / 40) % 4;
    if (x % 37 == 36) continue;  // gaps
    b.box(x, top, x, 26);
  }
  for (int x = 10; x < width - 10; x += 7) {
    b.object(x % 3 ? "obj_block" : "ICE", x, 14);
    if (x % 5 == 0) b.object("obj_block_rock", x + 1, 14);
    if (x % 11 == 0) b.object("obj_bumper", x + 3, 12);
    if (x % 13 == 0) b.object("obj_spring", x + 2, 10);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "demo" && std::string(argv[1]) != "stress")) {
    std::fprintf(stderr, "usage: %s demo|stress FILE\n", argv[0]);
    return 2;
  }
  bool is_demo = std::string(argv[1]) == "demo";
  Builder b(is_demo ? 16 * 91 : 16 * 3000, "bg_ground");
  if (is_demo) {
    demo(b);
  } else {
    stress(b);
  }
  if (!b.write(argv[2])) return 1;
  std::printf("%s: %zu ground tiles, %zu objects\n", argv[2], b.doc.ground.size(), b.doc.objects.size());
  return 0;
}
