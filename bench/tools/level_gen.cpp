/*
 * Builds level documents by running a real game world with no picture or sound and placing things
 * on 16-px cells. A layout function fills a Builder: ground goes into the world as live instances,
 * objects straight into the document. Builder::finish then asks the auto-tiler for the tiles'
 * frames and gives the document away, so it comes last and once. The replay script is plain text
 * and needs no world.
 */
#include "bench/tools/level_gen.h"

#include <memory>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/gfx.h"
#include "engine/input.h"
#include "engine/window.h"
#include "engine/world.h"
#include "shell/game.h"
#include "terrain/ground.h"

namespace pelko::levelgen {

namespace {

// The world is declared after the devices and assets it is built on, so it is destroyed before
// them. The pointers in tiles belong to the world.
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
  LevelDoc finish() {
    // Frames are asked for only now, with the whole layout standing; a frame taken while boxes
    // were still being added might not suit the final neighbours.
    for (pk::Instance* t : tiles)
      doc.ground.push_back({double(t->x), double(t->y), double(auto_tile(*t))});
    return std::move(doc);
  }
};

// 27 rows of 16 px: the floor's top is row 21 (y 336).
void demo_layout(Builder& b) {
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

// Column 0 gives 21, column 40 gives 20, column 120 gives 18, and column 160 is back at 21.
int floor_top(int x) { return 21 - (x / 40) % 4; }
bool gap(int x) { return x % 37 == 36; }

void stress_layout(Builder& b) {
  int width = int(b.world->scene_width / 16);
  for (int x = 0; x < width; ++x) {
    b.box(x, 0, x, 10);  // the ceiling, above the view while the player runs
    if (!gap(x)) b.box(x, floor_top(x), x, 26);
  }
  // x runs 10, 14, 18, so k runs 2, 3, 4 without a break and the remainders below come round
  // evenly: springs fall due at k = 2, 7, 12, bumpers at 5, 9, 13.
  for (int x = 10; x + 4 < width - 6; x += 4) {
    int k = x / 4;
    b.object(x % 3 ? "obj_block" : "ICE", x, 14);
    b.object("ICE", x + 1, 14);
    if (k % 2 == 0) b.object("obj_block_rock", x + 2, 17);
    if (k % 3 == 0) b.object("obj_block_ice", x + 3, 17);
    if (k % 4 == 1) b.object("obj_bumper", x + 3, 12);
    // A spring stands on the floor, so it is left out over a gap and its row follows floor_top: at
    // column 11 it is 20.
    if (k % 5 == 2 && !gap(x + 1)) b.object("obj_spring", x + 1, floor_top(x + 1) - 1);
  }
}

}  // namespace

LevelDoc demo() {
  Builder b(16 * 91, "bg_ground");
  demo_layout(b);
  return b.finish();
}

LevelDoc stress(int width_px) {
  Builder b(width_px, "bg_ground");
  stress_layout(b);
  return b.finish();
}

std::string run_and_jump_script(int frames) {
  // D (68) walks right, Left (37) runs, Up (38) jumps; a jump every 45 frames,
  // held for a varying time.
  std::string s = "0 key down 68\n0 key down 37\n";
  for (int f = 30; f + 30 < frames; f += 45) {
    s += std::to_string(f) + " key down 38\n";
    // The longest hold is 8 + 15 = 23 frames, less than the 45 between jumps and the 30 kept free
    // at the end, so a release falls before the next press and inside the script. The jump at 75
    // is let go at 84.
    s += std::to_string(f + 8 + (f / 45) % 16) + " key up 38\n";
  }
  return s;
}

}  // namespace pelko::levelgen
