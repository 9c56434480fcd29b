/*
 * Checks how the game moves from one scene to another, by running single frames and reading the
 * controller, the camera and a recording renderer. A change is requested first and happens in the
 * next frame; the new scene then stays frozen for 30 frames behind a picture of the old one, which
 * darkens to black, and fades in over about 30 more. Other tests follow the side wipe, the choice
 * of scene after a restart or return, the start options, the messages on screen and what a level
 * scene contains. Tests with a table of cases rebuild the world for each row.
 */
#include <gtest/gtest.h>

#include "engine/files.h"

#include "level/levelmanager.h"
#include "storage/level_file.h"
#include "shell/scenes.h"
#include "shell/sidefade.h"
#include "shell_world.h"

namespace pelko::test {

namespace {
// Counts the frames in which it runs.
class probe : public pk::Instance {
  PK_KIND(probe, pk::Instance)

 public:
  int steps = 0;
  void on_step() override { ++steps; }
};
PK_DEFINE_KIND(probe)
}  // namespace

class SceneFlow : public ShellTest {
 protected:
  // Two plain scenes: "rm_a" with the controller, "rm_b" with a probe.
  pk::World& two_scenes() {
    pk::World& w = make();
    pk::KindRegistry::get().add(probe::desc());
    pk::SceneDef a;
    a.name = "rm_a";
    a.instances.push_back({"persistent", 0, 0});
    w.add_scene(a);
    pk::SceneDef b;
    b.name = "rm_b";
    b.instances.push_back({"probe", 10, 10});
    w.add_scene(b);
    w.start("rm_a");
    // Stops the wait that would lead on to the title and take the test out of rm_a.
    ctl().alarm[4] = -1;
    run(40);  // the start-up fade is over
    return w;
  }
};

TEST_F(SceneFlow, ANewSceneIsFrozenBehindTheCapturedFrameFor30Frames) {
  pk::World& w = two_scenes();
  persistent& p = ctl();
  EXPECT_DOUBLE_EQ(p.mode, 0);
  w.goto_scene("rm_b");
  run(1);
  ASSERT_EQ(w.scene_name, "rm_b");
  EXPECT_DOUBLE_EQ(p.mode, 1);
  EXPECT_TRUE(p.has_back);
  EXPECT_EQ(p.alarm[0], 30);
  probe* pr = nullptr;
  for (auto* i : w.all(probe::desc())) pr = static_cast<probe*>(i);
  ASSERT_NE(pr, nullptr);
  // A frozen instance cannot be found in the world, so the id is kept to look for the same probe
  // once it is woken.
  const int id = pr->id;
  run(29);
  EXPECT_EQ(w.find(id), nullptr) << "the new scene runs during the hold";
  EXPECT_DOUBLE_EQ(p.mode, 1);
  EXPECT_GT(p.done, 0.9) << "the old frame has darkened almost to black";
  run(1);
  probe* back = w.find_as<probe>(id);
  ASSERT_NE(back, nullptr) << "the new scene is woken 30 frames after it started";
  // One step: the probe already runs in the frame that wakes it, which gives 41 after the next 40.
  EXPECT_EQ(back->steps, 1);
  EXPECT_DOUBLE_EQ(p.mode, 0);
  EXPECT_FALSE(p.has_back);
  EXPECT_LT(p.done, 0.1) << "the fade-in starts from black";
  run(40);
  EXPECT_EQ(back->steps, 41);
  EXPECT_DOUBLE_EQ(p.done, 1);
}

TEST_F(SceneFlow, TheOldFrameDarkensToBlackAndTheNewSceneFadesIn) {
  pk::World& w = two_scenes();
  run(1);
  // A negative value means that no cover was drawn.
  EXPECT_LT(gfx.cover_alpha, 0) << "nothing covers an idle screen";
  w.goto_scene("rm_b");
  run(1);
  std::vector<double> hold, fade;
  for (int i = 0; i < 29; ++i) {
    run(1);
    EXPECT_EQ(gfx.opaque_pictures, 1) << "the captured frame covers the frozen scene";
    // A frame without a cover counts as 0, so the 29 samples run from 0 to 28/30 in steps of 1/30.
    hold.push_back(std::max(0.0, gfx.cover_alpha));
  }
  for (size_t i = 1; i < hold.size(); ++i) EXPECT_NEAR(hold[i] - hold[i - 1], 1.0 / 30, 1e-9);
  EXPECT_NEAR(hold.front(), 0, 1e-9);
  EXPECT_NEAR(hold.back(), 28.0 / 30, 1e-9);
  for (int i = 0; i < 30; ++i) {
    run(1);
    EXPECT_EQ(gfx.opaque_pictures, 0) << "the captured frame is gone after the hold";
    fade.push_back(gfx.cover_alpha);
  }
  EXPECT_NEAR(fade.front(), 1, 1e-9) << "the new scene starts black";
  // The last sample is left out, because the cover may be gone by then and the even steps end.
  for (size_t i = 1; i + 1 < fade.size(); ++i) EXPECT_NEAR(fade[i - 1] - fade[i], 1.0 / 30, 1e-9);
  run(2);
  EXPECT_LT(gfx.cover_alpha, 0);
}

TEST_F(SceneFlow, RestartingASceneGoesThroughTheSameHold) {
  pk::World& w = two_scenes();
  w.goto_scene("rm_b");
  // Long enough for the hold and the fade-in, 60 frames together, so mode and the freeze below
  // come from the restart.
  run(70);
  // With no lives left, a restart could lead to the game-over screen instead.
  global.lives = 1;
  restart(w);
  run(2);
  EXPECT_EQ(w.scene_name, "rm_b");
  EXPECT_DOUBLE_EQ(ctl().mode, 1);
  EXPECT_EQ(w.count(probe::desc()), 0) << "frozen";
}

// Of these four scenes only the editor and the browser put apariencia at 2 on the way out; the
// other two keep the 1 set below. modo_noche is cleared from all four.
TEST_F(SceneFlow, LeavingTheEditorOrTheBrowserResetsTheStyleAndEverySceneClearsNight) {
  struct Case {
    const char* from;
    double apariencia_after;
  } cases[] = {{"rm_editor", 2}, {"rm_guardabot", 2}, {"rm_title", 1}, {"rm_gameover", 1}};
  for (const Case& c : cases) {
    SetUp();
    world.reset();
    pk::World& w = make();
    w.start(c.from);
    w.create("persistent", 0, 0);
    global.apariencia = 1;
    global.modo_noche = 1;
    w.goto_scene("rm_logo");
    run(1);
    EXPECT_DOUBLE_EQ(global.apariencia, c.apariencia_after) << c.from;
    EXPECT_DOUBLE_EQ(global.modo_noche, 0) << c.from;
  }
}

TEST_F(SceneFlow, TheCameraCentresItsTargetAndKeepsALevelManagerWithin16Pixels) {
  pk::World& w = make();
  pk::KindRegistry::get().add(levelmanager::desc());
  pk::SceneDef lvl;
  lvl.name = "rm_lvl";
  lvl.width = 2000;
  lvl.instances = {{"persistent", 0, 0}, {"levelmanager", 500, 100}};
  w.add_scene(lvl);
  pk::SceneDef plain;
  plain.name = "rm_plain";
  w.add_scene(plain);
  w.start("rm_lvl");
  ASSERT_NE(w.first<levelmanager>(), nullptr);
  EXPECT_EQ(w.camera.follow, w.first<levelmanager>()->id);
  // The view is 384 wide, so borders of 184 leave 384 - 2 * 184 = 16 pixels of free movement.
  // Borders of 192 and 108 are half the view and leave none, which centres the target.
  EXPECT_DOUBLE_EQ(w.camera.hborder, 184);
  EXPECT_DOUBLE_EQ(w.camera.vborder, 108);
  EXPECT_DOUBLE_EQ(w.camera.w, 384);
  EXPECT_DOUBLE_EQ(w.camera.h, 216);
  w.goto_scene("rm_plain");
  run(1);
  EXPECT_EQ(w.camera.follow, 0);
  EXPECT_DOUBLE_EQ(w.camera.hborder, 192);
}

TEST_F(SceneFlow, TheSideWipeCoversIn29FramesChangesAndUncoversIn29More) {
  pk::World& w = make();
  pk::SceneDef a, b;
  a.name = "rm_wipe_a";
  b.name = "rm_wipe_b";
  w.add_scene(a);
  w.add_scene(b);
  w.start("rm_wipe_a");
  start_sidefade(w, "rm_wipe_b");
  sidefade* f = w.first<sidefade>();
  ASSERT_NE(f, nullptr);
  // Kept because f must not be followed once the wipe has destroyed itself.
  const int id = f->id;
  // Frames 1 to 28 cover the view, frame 29 changes the scene, and 29 more uncover it, so the wipe
  // is gone at frame 58.
  run(26);
  EXPECT_LT(f->right, 384 + 15) << "covered too early";
  run(2);
  EXPECT_GE(f->right, 384) << "the view is covered before the change";
  EXPECT_EQ(w.scene_name, "rm_wipe_a");
  run(1);
  EXPECT_EQ(w.scene_name, "rm_wipe_b");
  ASSERT_NE(w.find(id), nullptr) << "the wipe outlives the change it causes";
  EXPECT_DOUBLE_EQ(f->stage, 2);
  EXPECT_DOUBLE_EQ(f->left, 0);
  run(28);
  ASSERT_NE(w.find(id), nullptr);
  run(1);
  EXPECT_EQ(w.find(id), nullptr);
}

TEST_F(SceneFlow, AWipeToAMissingSceneStaysPutAndStillEnds) {
  pk::World& w = make();
  pk::SceneDef a;
  a.name = "rm_wipe_a";
  w.add_scene(a);
  w.start("rm_wipe_a");
  start_sidefade(w, "rm_nowhere");
  run(60);
  EXPECT_EQ(w.scene_name, "rm_wipe_a");
  EXPECT_EQ(w.count(sidefade::desc()), 0);
}

TEST_F(SceneFlow, RestartAndReturnChooseTheirSceneByLivesAndScene) {
  struct Case {
    const char* script;
    const char* scene;
    double lives;
    const char* goes_to;
  } cases[] = {
      {"restart", "rm_guardabot_play", 0, "rm_guardabot_play"},
      {"restart", "rm_editor", 0, "rm_gameover"},
      {"restart", "rm_editor", 2, "rm_editor"},
      {"return", "rm_guardabot_play", 0, "rm_gameover"},
      {"return", "rm_guardabot_play", 1, "rm_title"},
  };
  // In rm_guardabot_play a restart comes back to the same scene even at 0 lives, while rm_editor
  // then gives way to the game-over screen. Returning checks lives as well: 0 leads to game over,
  // 1 to the title.
  for (const Case& c : cases) {
    SetUp();
    world.reset();
    pk::World& w = make();
    w.start(c.scene);
    global.lives = c.lives;
    global.coins = 12;
    global.score = 500;
    global.powerup = 2;
    if (std::string(c.script) == "restart") {
      restart(w);
    } else {
      return_to_menu(w);
    }
    run(1);
    EXPECT_EQ(w.scene_name, c.goes_to) << c.script << " from " << c.scene;
    if (std::string(c.goes_to) != "rm_gameover") {
      EXPECT_DOUBLE_EQ(global.coins, 0) << c.script << " from " << c.scene;
      EXPECT_DOUBLE_EQ(global.score, 0) << c.script << " from " << c.scene;
      // A restart also takes the powerup away; returning to the menu leaves it at 2.
      EXPECT_DOUBLE_EQ(global.powerup, std::string(c.script) == "restart" ? 0 : 2);
    } else {
      EXPECT_DOUBLE_EQ(global.coins, 12) << "the game-over screen keeps the counts";
    }
  }
}

TEST_F(SceneFlow, StartOptionsReplaceTheLogosWait) {
  struct Case {
    const char* play;
    const char* edit;
    const char* scene;
    const char* goes_to;
  } cases[] = {
      {"mine", "", "", "rm_guardabot_play"},    {"", "draft.sav", "", "rm_editor"},
      {"", "", "rm_guardabot", "rm_guardabot"}, {"", "", "rm_nowhere", "rm_logo"},
      {"", "", "rm_logo", "rm_logo"},
  };
  // play and edit lead to their own scenes, and scene names one directly. A name that does not
  // exist, or the logo itself, leaves the logo and its wait as they were.
  for (const Case& c : cases) {
    SetUp();
    world.reset();
    opt.play = c.play;
    opt.edit = c.edit;
    opt.scene = c.scene;
    {
      // The inner block closes the file before boot, so that the option finds a complete level.
      std::ofstream f(dir / "mine.sav");
      f << "{}";
    }
    boot();
    run(1);
    EXPECT_EQ(world->scene_name, c.goes_to) << c.play << c.edit << c.scene;
    if (std::string(c.goes_to) != "rm_logo") {
      EXPECT_EQ(ctl().alarm[4], -1) << "the wait to the title is cancelled";
      EXPECT_DOUBLE_EQ(ctl().mode, 1) << "through the usual transition";
    } else {
      EXPECT_GT(ctl().alarm[4], 0) << "the logo still leads to the title";
    }
  }
  EXPECT_EQ(global.levelguardabot, "");
  SetUp();
  world.reset();
  opt.play = "mine";
  {
    std::ofstream f(dir / "mine.sav");
    f << "{}";
  }
  boot();
  // The option was given without an extension, and boot adds it without a frame being run.
  EXPECT_EQ(global.levelguardabot, "mine.sav");
  SetUp();
  world.reset();
  // Clearing the options drops play, so that edit is tested alone; data_dir is lost with it and
  // has to be set again.
  opt = {};
  opt.data_dir = dir.string();
  opt.edit = "draft.sav";
  boot();
  EXPECT_EQ(global.edit_load_name, "draft.sav");
}

TEST_F(SceneFlow, ReleasingAltClearsTheMessageUnlessItsTimerRuns) {
  boot();
  persistent& p = ctl();
  p.show_message("first#second", 50);
  input.raw_key(pk::vk::alt, true);
  run(1);
  input.raw_key(pk::vk::alt, false);
  run(1);
  // The timer of 50 still runs, so the release leaves the text. The message shown with 0 has no
  // timer and goes as soon as alt is let go.
  EXPECT_EQ(p.message, "first#second");
  run(50);
  EXPECT_EQ(p.message, "") << "slot 3 clears it";
  p.show_message("held", 0);
  input.raw_key(pk::vk::alt, true);
  run(1);
  input.raw_key(pk::vk::alt, false);
  run(1);
  EXPECT_EQ(p.message, "");
}

TEST_F(SceneFlow, TheTitleGivesAnEmptyFolderTheSampleLevelAndLeavesAFullOneAlone) {
  struct Case {
    const char* in_folder;  // a level file already there ("" none)
    bool sample;            // demo.sav is there afterwards
  } cases[] = {{"a.sav", false}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in_folder);
    SetUp();
    world.reset();
    std::filesystem::remove(dir / "demo.sav");
    if (*c.in_folder) pk::write_file_atomic((dir / c.in_folder).string(), "{}");
    opt.scene = "rm_title";
    boot();
    run(40);
    ASSERT_EQ(world->scene_name, "rm_title");
    EXPECT_EQ(pk::file_exists((dir / "demo.sav").string()), c.sample);
  }
}

TEST(SampleLevel, NothingToInstallWithoutTheAssetsFolder) {
  EXPECT_FALSE(install_sample_level("", "anywhere/"));
}

TEST_F(SceneFlow, TheDebugTextBreaksLinesAtHashesAndTheRateLineIsRightAligned) {
  if (!shared_assets().font("font"))
    GTEST_SKIP() << "the game's fonts are not loaded in this build";
  two_scenes();
  persistent& p = ctl();
  p.show_message("AB#C", 0);
  run(1);
  std::vector<RecordingGfx::Pic> glyphs = gfx.pics;
  // '#' draws nothing itself, so four characters give three glyphs.
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_DOUBLE_EQ(glyphs[0].y, 0);
  EXPECT_DOUBLE_EQ(glyphs[1].y, 0);
  EXPECT_GT(glyphs[2].y, 0) << "'#' starts a new line";
  EXPECT_LE(glyphs[2].x, glyphs[0].x) << "the new line starts at the left edge";

  p.message.clear();
  p.showfps = 1;
  world->fps = 60;
  world->fps_real = 250;
  run(1);
  ASSERT_EQ(gfx.pics.size(), std::string("FPS:60MAXFPS:250").size());
  double right = 0;
  for (const auto& g : gfx.pics) {
    EXPECT_DOUBLE_EQ(g.y, 206);
    right = std::max(right, g.x + g.w);
  }
  // The text ends 2 pixels short of the right edge of the 384 wide view, at 382, give or take a
  // few pixels.
  EXPECT_LE(right, 384 - 2 + 1);
  EXPECT_GE(right, 384 - 2 - 4);
}

TEST_F(SceneFlow, LevelScenesHoldOneLevelManagerThatTheCameraFollows) {
  struct Case {
    const char* scene;
    double editor;
  } cases[] = {{"rm_editor", 1}, {"rm_guardabot_play", 0}};
  for (const Case& c : cases) {
    SetUp();
    world.reset();
    opt.scene = c.scene;
    boot();
    run(1);
    ASSERT_EQ(world->scene_name, c.scene);
    ASSERT_EQ(world->count(levelmanager::desc()), 1) << c.scene;
    levelmanager* lm = world->first<levelmanager>();
    EXPECT_DOUBLE_EQ(lm->editor, c.editor) << c.scene;
    EXPECT_EQ(world->camera.follow, lm->id) << c.scene;
    EXPECT_DOUBLE_EQ(world->camera.hborder, 184) << c.scene;
  }
}

}  // namespace pelko::test

namespace pelko::test {

namespace {
// Stands in for the goal card until the level-end kinds are in the game.
class goalcard : public pk::Instance {
  PK_KIND(goalcard, pk::Instance)
};
PK_DEFINE_KIND(goalcard)
}  // namespace

TEST_F(SceneFlow, TheEditorSceneHoldsTheGoalCardAtItsCell) {
  make();
  if (!pk::KindRegistry::get().by_name("goalcard")) pk::KindRegistry::get().add(goalcard::desc());
  opt.scene = "rm_editor";
  boot();
  run(1);
  ASSERT_EQ(world->scene_name, "rm_editor");
  const pk::KindDesc* card = pk::KindRegistry::get().by_name("goalcard");
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(world->count(*card), 1);
  pk::Instance* g = world->all(*card).front();
  EXPECT_DOUBLE_EQ(double(g->x), 2000);
  EXPECT_DOUBLE_EQ(double(g->y), 336);
}

TEST_F(SceneFlow, EditingALevelThatIsNotThereSaysSoAndOpensTheEditor) {
  opt.edit = "nothere";
  // Capture starts before boot and ends after the first frame, so the message is caught whichever
  // of the two prints it.
  testing::internal::CaptureStderr();
  boot();
  run(1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("there is no level"), std::string::npos) << err;
  EXPECT_NE(err.find("nothere"), std::string::npos) << err;
  EXPECT_EQ(world->scene_name, "rm_editor");
}

}  // namespace pelko::test
