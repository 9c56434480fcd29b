// Ground drawn from pre-composed chunks gives the very pixels of drawing it
// tile by tile, and falls back to the tiles where it could not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/kind.h"
#include "engine/world.h"
#include "game/globals.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "support/test_world.h"
#include "terrain/ground.h"
#include "terrain/ground_chunks.h"

namespace pelko {

// Something drawn at the ground's depth whose drawing may land anywhere.
class tst_chunk_mark : public pk::Instance {
  PK_KIND(tst_chunk_mark, pk::Instance)
 public:
  static void contacts(pk::ContactTable&) {}
  void on_draw() override { world->draw.rect_color(x, y, x + 20, y + 20, 0xFF2020, 1, false); }
};
PK_DEFINE_KIND(tst_chunk_mark)

namespace {

struct Scene {
  std::unique_ptr<pk::Platform> plat;
  std::unique_ptr<pk::Mixer> mixer;
  pk::Input input;
  std::unique_ptr<pk::World> world;
  Scene() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    plat = pk::make_headless_platform();
    mixer = std::make_unique<pk::Mixer>(plat->make_audio());
    global = Globals{};
    world = std::make_unique<pk::World>(plat->gfx(), *mixer, input, plat->window(), test::shared_assets());
    register_game(*world, {});
    pk::SceneDef s;
    s.name = "rm_chunks";
    s.width = 2000;
    s.height = 600;
    world->add_scene(s);
    world->start("rm_chunks");
  }
  ground* tile(double x, double y) {
    ground* g = world->create<ground>(x, y);
    g->image_index = double((long(x) / 16 * 7 + long(y) / 16 * 3) % 56);
    return g;
  }
  // A floor with a gap, a ledge, and ground beyond the view on either side.
  void floor() {
    for (int x = -64; x < 700; x += 16)
      for (int y = 160; y < 600; y += 16)
        if (!(x >= 96 && x < 144 && y < 208)) tile(x, y);
    for (int x = 200; x < 280; x += 16) tile(x, 96);
  }
  // The scene image with and without the chunks, frame after frame.
  std::pair<pk::Image, pk::Image> both() {
    use_ground_chunks(true);
    world->step();
    pk::Image with = plat->gfx().capture_scene();
    use_ground_chunks(false);
    world->step();
    pk::Image without = plat->gfx().capture_scene();
    use_ground_chunks(true);
    return {with, without};
  }
};

struct Case {
  const char* name;
  std::function<void(Scene&)> before;  // after the floor is laid, before the first frame
  std::function<void(Scene&)> change;  // between the first and the second look
  bool chunks_drawn;                   // some chunk is drawn in the second look
  bool falls_back;                     // some group is drawn tile by tile
};

TEST(GroundChunks, GiveThePixelsOfTileByTileDrawing) {
  std::vector<Case> cases = {
      {"plain floor", {}, {}, true, false},
      {"night tint", [](Scene&) { global.modo_noche = 1; }, {}, true, false},
      {"camera between pixels", [](Scene& s) { s.world->camera.x = 37.6, s.world->camera.y = 5.3; },
       [](Scene& s) { s.world->camera.x = 41.2; }, true, false},
      {"a tile takes another frame", {},
       [](Scene& s) {
         for (ground* g : s.world->all<ground>())
           if (g->x == 160 && g->y == 176) g->image_index = 44;
       },
       true, false},
      {"a tile is dug away", {},
       [](Scene& s) {
         for (ground* g : s.world->all<ground>())
           if (g->x == 208 && g->y == 160) g->dig();
       },
       true, false},
      {"a faded tile draws itself", {},
       [](Scene& s) {
         for (ground* g : s.world->all<ground>())
           if (g->x == 48 && g->y == 176) g->image_alpha = 0.5;
       },
       true, false},
      {"a turned tile reaches its neighbours", {},
       [](Scene& s) {
         for (ground* g : s.world->all<ground>())
           if (g->x == 320 && g->y == 192) g->image_angle = 30;
       },
       true, true},
      {"drawn between the tiles of a chunk and over them",
       [](Scene& s) {
         s.world->create<tst_chunk_mark>(20, 150);  // over the row made after it
         for (int x = 0; x < 128; x += 16) s.tile(x, 144);
       },
       {}, true, true},
      {"a tile off the pixel grid overlapping another", {},
       [](Scene& s) { s.tile(168.5, 160); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.floor();
    if (c.before) c.before(s);
    auto [a, b] = s.both();
    ASSERT_EQ(a.px, b.px);
    if (c.change) c.change(s);
    ChunkCounts before = chunk_counts();
    auto [with, without] = s.both();
    ChunkCounts after = chunk_counts();
    EXPECT_EQ(with.px, without.px);
    EXPECT_EQ(after.drawn > before.drawn, c.chunks_drawn);
    EXPECT_EQ(after.fallbacks > before.fallbacks, c.falls_back);
  }
}

// A tile that changes is put in its chunk again; a still floor is not.
TEST(GroundChunks, AreComposedAgainOnlyWhenATileTheyShowChanges) {
  Scene s;
  s.floor();
  s.world->step();
  ChunkCounts first = chunk_counts();
  for (int i = 0; i < 5; ++i) s.world->step();
  ChunkCounts still = chunk_counts();
  EXPECT_EQ(still.composed, first.composed);
  EXPECT_GT(still.drawn, first.drawn);
  for (ground* g : s.world->all<ground>())
    if (g->x == 160 && g->y == 176) g->image_index = 44;
  s.world->step();
  EXPECT_EQ(chunk_counts().composed, still.composed + 1);
}

}  // namespace
}  // namespace pelko
