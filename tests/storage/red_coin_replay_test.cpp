// A saved level played through the real play scene: the player walks up to a
// red coin and mines it with the axe through scripted key presses.
#include <gtest/gtest.h>

#include <filesystem>

#include "entities/red_coin.h"
#include "entities/swings.h"
#include "game/globals.h"
#include "player/pelko.h"
#include "storage/level_file.h"
#include "support/test_world.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// A floor 40 tiles long with its top at y 336 and the player's start on it.
LevelDoc floor_level() {
  LevelDoc d;
  d.settings.fondo = "bg_forest";
  d.settings.cronometro = 300;
  d.settings.jugador_x = 48;
  d.settings.jugador_y = 304;
  d.settings.modo_noche = 0;
  d.settings.level_size = 640;
  d.settings.apariencia = 2;
  for (int cx = 0; cx < 40; ++cx) d.ground.push_back({cx * 16.0, 336, 1});
  return d;
}

struct Expect {
  int frame;
  bool coin;
  double vida_at_most, vida_at_least;
  double left_to_find;
};

TEST(Replay, WalkToARedCoinAndMineItWithTheAxe) {
  test::TestWorld t;
  fs::path dir = fs::temp_directory_path() / "pelko_replay_red_coin";
  fs::remove_all(dir);
  fs::create_directories(dir);
  global.directorio = dir.string() + "/";
  global.levelguardabot = "coin.sav";
  ASSERT_TRUE(write_level(global.directorio + "coin.sav", floor_level()));
  t.world.start("rm_guardabot_play");
  // The merchant's hunt put one coin on the floor ahead of the player.
  global.colectar_coinrojas = 1;
  global.herramienta = 0;
  red_coin* coin = t.world.create<red_coin>(120, 316);
  const int id = coin->id;

  const int right = int(global.derecha), axe = 37;
  struct Key {
    int frame, key;
    bool down;
  };
  std::vector<Key> script = {{60, right, true}, {100, right, false}};
  for (int f = 110; f < 400; f += 20) script.push_back({f, axe, true}), script.push_back({f + 1, axe, false});
  const Expect expect[] = {
      {105, true, 100, 100, 1},  // walked up to it; not touched yet
      {200, true, 99, 1, 1},     // the swings wear it down
      {400, false, 0, 0, 0},     // mined out and counted
  };

  int frame = 0;
  size_t next = 0;
  int swings_seen = 0;
  for (const Expect& e : expect) {
    while (frame < e.frame) {
      while (next < script.size() && script[next].frame == frame) {
        t.input.raw_key(script[next].key, script[next].down);
        ++next;
      }
      t.world.step();
      swings_seen += t.world.any(hacha::desc()) ? 1 : 0;
      ++frame;
    }
    SCOPED_TRACE(frame);
    ASSERT_NE(t.world.first<pelko>(), nullptr);
    EXPECT_EQ(t.world.exists(id), e.coin);
    if (e.coin) {
      EXPECT_LE(coin->vida, e.vida_at_most);
      EXPECT_GE(coin->vida, e.vida_at_least);
    }
    EXPECT_EQ(global.colectar_coinrojas, e.left_to_find);
  }
  EXPECT_GT(swings_seen, 101) << "the axe was out long enough";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pelko
