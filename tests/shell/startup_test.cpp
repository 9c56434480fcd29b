/*
 * Checks what the game looks like right after boot() and over its first frames: the globals and
 * the controller's state, the working folder, the key translation, the first sounds and the change
 * from the logo to the title. Timing is tested by running to one frame before an event, checking
 * that it has not happened, and then running one more.
 */
#include <gtest/gtest.h>

#include "engine/mathx.h"
#include "shell/sidefade.h"
#include "shell_world.h"

namespace pelko::test {

using Startup = ShellTest;

TEST_F(Startup, TheSideWipeToTheTitleStartsAtFrame200AndTheTitleFollowsOnceCovered) {
  pk::World& w = boot();
  EXPECT_EQ(w.scene_name, "rm_logo");
  run(199);
  EXPECT_EQ(w.count(sidefade::desc()), 0);
  run(1);
  EXPECT_EQ(w.count(sidefade::desc()), 1);
  // 29 frames at 15 px cover the 384 px view (and 50 px more) before the change.
  run(27);
  // Counting the frame in which the wipe appeared, 28 frames have passed: 28 * 15 = 420 px, short
  // of the 384 + 50 = 434 needed. The next one makes 435.
  EXPECT_EQ(w.scene_name, "rm_logo");
  run(1);
  EXPECT_EQ(w.scene_name, "rm_title");
  EXPECT_EQ(w.first<persistent>()->id, ctl().id) << "the controller survives the change";
}

TEST_F(Startup, TheControllerGivesEveryGlobalItsStartValue) {
  // Set after SetUp has reset the globals, so that the start values expected below must come from
  // starting the game and not from that reset.
  global.coins = 55;
  global.checkpoint = 3;
  global.levelguardabot = "old.sav";
  boot();
  const Globals& g = global;
  struct Case {
    const char* name;
    double got, want;
  } cases[] = {
      {"gw", g.gw, 384},
      {"gh", g.gh, 216},
      {"controles_tactiles", g.controles_tactiles, 1},
      {"norva_style", g.norva_style, 0},
      {"modo_noche", g.modo_noche, 0},
      {"shadows_obj", g.shadows_obj, 0.25},
      {"apariencia", g.apariencia, 2},
      {"key_br", g.key_br, 0},
      {"shallihold", g.shallihold, 0},
      {"coins", g.coins, 0},
      {"checkpoint", g.checkpoint, -4},
      {"lives", g.lives, 0},
      {"timer", g.timer, 0},
      {"arriba", g.arriba, 87},
      {"abajo", g.abajo, 83},
      {"izquierda", g.izquierda, 65},
      {"derecha", g.derecha, 68},
      {"saltar", g.saltar, 38},
      {"saltar_spin", g.saltar_spin, 40},
      {"lanzar_agarrar", g.lanzar_agarrar, 37},
      {"pause", g.pause, 32},
      {"jugador", g.jugador, 0},
      {"w_scale", g.w_scale, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.name;
  EXPECT_TRUE(g.levelguardabot.empty());
  EXPECT_EQ(g.levelmusic, "music_gameover");
  EXPECT_EQ(g.directorio, dir.string() + "/");
  EXPECT_DOUBLE_EQ(pk::g_epsilon, 0.00001);
  EXPECT_FALSE(gfx.auto_scene) << "the controller puts the scene image on the screen itself";
  persistent& p = ctl();
  EXPECT_EQ(p.alarm[4], 200);
  // The qualified name is needed because the class is itself called persistent, and inside it that
  // name means the class and hides the base's member.
  EXPECT_TRUE(p.pk::Instance::persistent);
}

TEST_F(Startup, AMissingWorkingFolderIsCreated) {
  opt.data_dir = (dir / "deeper" / "still").string();
  boot();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "deeper" / "still"));
  EXPECT_EQ(global.directorio, (dir / "deeper" / "still").string() + "/");
}

TEST_F(Startup, XActsAsShiftAndZAsCtrl) {
  boot();
  struct Case {
    int physical, logical;
  } cases[] = {{'X', pk::vk::shift}, {'Z', pk::vk::control}};
  for (const Case& c : cases) {
    input.raw_key(c.physical, true);
    run(1);
    EXPECT_TRUE(input.check(c.logical)) << char(c.physical);
    EXPECT_TRUE(input.pressed(c.logical)) << char(c.physical);
    input.raw_key(c.physical, false);
    run(1);
    EXPECT_FALSE(input.check(c.logical)) << char(c.physical);
  }
}

TEST_F(Startup, TheCoinSoundGreetsThePlayerAndTheStarWarningSoundsOnItsSlot) {
  // The sounds must be in the mixer before boot(), which already plays snd_coin. Their samples are
  // all zero, since only is_playing is asked.
  for (const char* n : {"snd_coin", "snd_switch_alert"})
    mixer.add(pk::Sound{n, 44100, std::vector<int16_t>(44100, 0)});
  boot();
  EXPECT_TRUE(mixer.is_playing("snd_coin"));
  EXPECT_FALSE(mixer.is_playing("snd_switch_alert"));
  ctl().alarm[6] = 420;
  run(419);
  EXPECT_FALSE(mixer.is_playing("snd_switch_alert"));
  run(1);
  EXPECT_TRUE(mixer.is_playing("snd_switch_alert"));
}

}  // namespace pelko::test
