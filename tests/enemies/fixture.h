// A small level for enemy tests: a floor, a player on it and the enemies a
// test places, at stage 1 with attack and axe level 1 as in a fresh store.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "entities/enemy_dead.h"
#include "entities/enemyparent.h"
#include "player/fixture.h"
#include "game/globals.h"

namespace pelko::test {

class EnemyLevel : public PlayerLevel {
 public:
  std::filesystem::path dir;
  void SetUp() override {
    PlayerLevel::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("pelko_enemies_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    global.directorio = dir.string() + "/";
    global.nivel = 1;
    global.ataque = 1;
    global.lenar = 1;
    global.flecha = 1;
    global.smile = 1;
    // The view over the floor, so that corpses fall out of sight below it.
    w.camera.x = 100;
    w.camera.y = 250;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  template <class K>
  K* make(double x, double y) {
    return w.create<K>(x, y);
  }
  template <class K>
  int count() const {
    return w.count(K::desc());
  }
  int corpses() const { return w.count(enemy_dead::desc()); }
  // The text of the resource store, or "" when it was never written.
  std::string store() const {
    std::ifstream in(dir / "recursos2.ini");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace pelko::test
