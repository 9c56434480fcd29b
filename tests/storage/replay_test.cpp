// A saved level played through the real play scene with scripted key events:
// where the player stands and what the level holds at a few frames. Any
// change to loading, its timing or the feel of walking and jumping shows here.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "entities/red_coin.h"
#include "entities/swings.h"
#include "game/restart_edition.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "storage/level_file.h"
#include "storage/load_guardabot.h"
#include "support/replay.h"
#include "support/test_world.h"
#include "terrain/ground2.h"

namespace pelko {
namespace {

// A floor 40 tiles long with its top at y 336, a wall of two stored ground
// pieces at x 192, and the player's start on the floor at x 48.
LevelDoc walk_level() {
  LevelDoc d;
  d.settings.fondo = "bg_forest";
  d.settings.cronometro = 300;
  d.settings.jugador_x = 48;
  d.settings.jugador_y = 304;
  d.settings.modo_noche = 0;
  d.settings.level_size = 640;
  d.settings.apariencia = 2;
  for (int cx = 0; cx < 40; ++cx) d.ground.push_back({cx * 16.0, 336, 1});
  for (double y : {320.0, 304.0}) {
    PlacedObject w;
    w.obj = "obj_ground2";
    w.x_pos = 192;
    w.y_pos = y;
    d.objects.push_back(w);
  }
  return d;
}

// The walk level saved in a folder of its own and started in the play scene.
class Replay : public testing::Test {
 protected:
  test::TestWorld t;
  std::optional<test::SavedLevelFolder> level;

  void play_walk_level(const std::string& folder, const std::string& file) {
    level.emplace(folder, file);
    ASSERT_TRUE(write_level(level->file, walk_level()));
    t.world.start("rm_guardabot_play");
  }
};

struct Expect {
  int frame;
  double x, y;
  int walls, records;
  bool loader;
  double inicio;
};

TEST_F(Replay, WalkToTheWallAndJumpInASavedLevel) {
  ASSERT_NO_FATAL_FAILURE(play_walk_level("pelko_replay_walk", "walk.sav"));

  const pk::KindDesc* ground = pk::KindRegistry::get().by_name("ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(t.world.count(*ground), 40) << "every stored tile, before the camera region narrows";
  EXPECT_EQ(t.world.scene_width, 640);

  const int right = int(global.derecha), jump = int(global.saltar);
  test::KeyScript script({
      {10, right, true},  // walk right into the wall
      {130, right, false},
      {140, jump, true},  // a standing jump beside it
      {150, jump, false},
  });
  const Expect expect[] = {
      // frame, x, y, walls, records, loader, inicio
      {0, 48, 304, 0, 2, true, 0},         // records made, objects not yet
      {5, 48, 304, 2, 2, true, 1},         // charges on from frame 5
      {40, 75, 304, 2, 0, true, 1},        // records gone at frame 30
      {120, 185.86, 304, 2, 0, false, 1},  // stopped by the wall; loader gone at 50
      {150, 185.27, 271, 2, 0, false, 1},  // in the air
      {220, 185.27, 304, 2, 0, false, 1},  // back on the floor
  };

  for (const Expect& e : expect) {
    script.run_to(t, e.frame);
    SCOPED_TRACE(e.frame);
    pelko* p = t.world.first<pelko>();
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(double(p->x), e.x, 1e-6);
    EXPECT_NEAR(double(p->y), e.y, 1e-6);
    EXPECT_LT(p->bbox_right(), 192) << "never inside the wall";
    EXPECT_EQ(t.world.count(ground2::desc()), e.walls);
    EXPECT_EQ(t.world.count(restart_edition::desc()), e.records);
    EXPECT_EQ(t.world.any(load_guardabot::desc()), e.loader);
    EXPECT_EQ(global.inicio, e.inicio);
  }
  for (pk::Instance* g : t.world.all(*ground))
    EXPECT_EQ(g->image_index, 1) << "stored frames stay in play";
}

// The same level with a red coin of the merchant's hunt on the floor ahead of
// the player, who walks up to it and mines it with the axe.
struct CoinExpect {
  int frame;
  bool coin;
  double vida_at_most, vida_at_least;
  double left_to_find;
};

TEST_F(Replay, WalkToARedCoinAndMineItWithTheAxe) {
  ASSERT_NO_FATAL_FAILURE(play_walk_level("pelko_replay_red_coin", "coin.sav"));
  // The merchant's hunt put one coin on the floor ahead of the player.
  global.colectar_coinrojas = 1;
  global.herramienta = 0;
  red_coin* coin = t.world.create<red_coin>(120, 316);
  const int id = coin->id;

  const int right = int(global.derecha), axe = 37;
  std::vector<test::KeyEvent> keys = {{60, right, true}, {100, right, false}};
  for (int f = 110; f < 400; f += 20) keys.push_back({f, axe, true}), keys.push_back({f + 1, axe, false});
  test::KeyScript script(std::move(keys));
  const CoinExpect expect[] = {
      {105, true, 100, 100, 1},  // walked up to it; not touched yet
      {200, true, 99, 1, 1},     // the swings wear it down
      {400, false, 0, 0, 0},     // mined out and counted
  };

  int swings_seen = 0;
  for (const CoinExpect& e : expect) {
    script.run_to(t, e.frame, [&](int) { swings_seen += t.world.any(hacha::desc()) ? 1 : 0; });
    SCOPED_TRACE(e.frame);
    ASSERT_NE(t.world.first<pelko>(), nullptr);
    EXPECT_EQ(t.world.exists(id), e.coin);
    if (e.coin) {
      EXPECT_LE(coin->vida, e.vida_at_most);
      EXPECT_GE(coin->vida, e.vida_at_least);
    }
    EXPECT_EQ(global.colectar_coinrojas, e.left_to_find);
  }
  EXPECT_GT(swings_seen, 101) << "the axe was out long enough";
}

}  // namespace
}  // namespace pelko
