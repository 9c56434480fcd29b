/*
 * Checks what a hurt costs the player: form, health, a time of mercy and in the end the instance
 * itself. The fixture stands a player on a floor; the tests then send user events straight to it,
 * 0 being the hurt, and step frames to watch the timers run out. Form, health and the folder of
 * the stored resources lie in global, so they are set before the event. The death tests use a
 * temporary folder named by process id and remove it afterwards.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "fixture.h"

namespace pelko::test {
namespace {

class Damage : public PlayerLevel {
 public:
  pelko* p = nullptr;
  void SetUp() override {
    PlayerLevel::SetUp();
    floor(0, 800);
    p = player(300);
    step(1);
  }
};

TEST_F(Damage, EachFormStepsDownOnce) {
  struct Case {
    double form, after;
  };
  // Forms 2 and 1 drop by one and keep their health. Form 0 has nothing to drop and loses 0.1
  // instead; form 3 stays as it is, but still gets the mercy time.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.form);
    TestWorld t;
    t.empty_scene();
    global.powerup = c.form;
    global.nivel = 1;
    pelko* q = t.world.create<pelko>(300, 100);
    q->user(0);
    EXPECT_EQ(global.powerup, c.after);
    EXPECT_EQ(q->invincible, 1);
    EXPECT_EQ(q->alarm[3], 120);
    EXPECT_NEAR(global.vidas, c.form == 0 ? 4.9 : 5, 1e-9);
    q->user(0);  // mercy time: nothing more
    EXPECT_EQ(global.powerup, c.after);
  }
}

TEST_F(Damage, MercyEndsAfterAHundredTwentyFramesWithBlinking) {
  global.powerup = 2;
  p->user(0);
  int invisible = 0;
  for (int i = 0; i < 119; ++i) {
    step(1);
    ASSERT_EQ(p->invincible, 1);
    if (p->image_alpha == 0) ++invisible;
  }
  step(1);
  EXPECT_EQ(p->invincible, 0);
  // Four frames in ten are blank: 119 * 4 / 10 is 47 in whole numbers, give or take 6.
  EXPECT_NEAR(invisible, 119 * 4 / 10, 6);
  p->user(0);
  EXPECT_EQ(global.powerup, 0);
}

TEST_F(Damage, StarPowerIgnoresHurts) {
  global.powerup = 1;
  p->invincible = -1;
  p->user(0);
  p->user(6);
  EXPECT_EQ(global.powerup, 1);
  EXPECT_EQ(p->invincible, -1);
}

TEST_F(Damage, HealthIsTestedBeforeItIsLowered) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pelko_player_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  global.directorio = dir.string() + "/";
  std::ofstream(dir / "recursos2.ini") << "[Recursos]\nmadera=5\n";
  global.nivel = 3;
  global.smiles_kill = 7;
  global.vidas = 0.05;
  // The id is kept because p may not be used once the player is destroyed.
  int id = p->id;
  // At nivel 3 a hurt takes 0.3, so 0.05 becomes -0.25. Health was above 0 when tested, so only
  // the next hurt kills.
  p->user(0);
  EXPECT_NEAR(global.vidas, -0.25, 1e-3);
  EXPECT_TRUE(w.exists(id));
  p->invincible = 0;
  p->user(0);
  EXPECT_FALSE(w.exists(id));
  pk::Ini ini;
  ini.open(global.directorio + "recursos2.ini");
  EXPECT_EQ(ini.read_real("Recursos", "smiles_kill", -1), 7);
  EXPECT_EQ(ini.read_real("Recursos", "madera", -1), 5) << "the other resources stay";
  fs::remove_all(dir);
}

// A death must not replace a store it could not read with one holding only
// the kill count.
TEST_F(Damage, DeathLeavesAStoreItCannotReadAlone) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("pelko_player_fifo_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  global.directorio = dir.string() + "/";
  // A named pipe exists under the store's name but cannot be read like a file.
  ASSERT_EQ(::mkfifo((dir / "recursos2.ini").c_str(), 0644), 0);
  global.smiles_kill = 7;
  global.vidas = -1;
  p->invincible = 0;
  testing::internal::CaptureStderr();
  p->user(0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::is_fifo(dir / "recursos2.ini"));
  EXPECT_NE(err.find("not stored"), std::string::npos) << err;
  fs::remove_all(dir);
}

TEST_F(Damage, KickPoseLastsSixteenFrames) {
  p->user(7);
  EXPECT_EQ(p->iamkicking, 1);
  step(15);
  EXPECT_EQ(p->iamkicking, 1);
  step(1);
  EXPECT_EQ(p->iamkicking, 0);
}

}  // namespace
}  // namespace pelko::test
