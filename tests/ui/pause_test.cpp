/*
 * Drives the pause menu through real key presses and clicks in a saved level with three blocks.
 * The fixture writes and starts the level, then opens the menu with Enter, and each test leaves it
 * by another way or inspects the paused state. The checks cover the autosave, the sleeping level,
 * the rebuilt restart records and the reset globals.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/restart_edition.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "support/menu_world.h"
#include "ui/pause_menu.h"

namespace pelko::test {
namespace {

class Pause : public MenuTest {
 protected:
  // Saved-level play of a level with three question blocks.
  void play() {
    level_file("three.sav", "bg_ground", 3);
    opt.play = "three.sav";
    go("rm_guardabot_play", 120);
    ASSERT_EQ(world->scene_name, "rm_guardabot_play");
  }
  // Holds the key for one step and releases it for another, so a second call counts as a new
  // press.
  void enter() {
    input.raw_key(pk::vk::enter, true);
    run(1);
    input.raw_key(pk::vk::enter, false);
    run(1);
  }
  void open_menu() {
    enter();
    run(6);
    ASSERT_NE(one<menu_pausa>(), nullptr);
  }
};

TEST_F(Pause, EnterWritesTheAutosaveThenOpensTheMenuOverAStillScene) {
  play();
  EXPECT_FALSE(exists("2.sav"));
  open_menu();
  ASSERT_TRUE(exists("2.sav"));
  std::optional<LevelDoc> d = read_level(path("2.sav"));
  ASSERT_TRUE(d);
  // The three blocks (and the level's shelter spring, a live spring too).
  EXPECT_EQ(std::count_if(d->objects.begin(), d->objects.end(),
                          [](const PlacedObject& o) { return o.obj == "obj_block"; }),
            3);
  EXPECT_EQ(d->ground.size(), 4u);
  menu_pausa* m = one<menu_pausa>();
  EXPECT_EQ(m->music, "music_ground");
  EXPECT_TRUE(m->has_back);
  EXPECT_EQ(count<pausa_button>(), 3);
  // Everything else stands still.
  EXPECT_EQ(world->first<levelmanager>(), nullptr) << "the level manager is asleep";
  EXPECT_EQ(world->first<pelko>(), nullptr) << "the player is asleep";
}

TEST_F(Pause, EnterAgainContinuesAndTheRecordsAreMadeAgainFromTheScene) {
  play();
  open_menu();
  enter();
  EXPECT_EQ(one<menu_pausa>(), nullptr);
  EXPECT_EQ(count<pausa_button>(), 0);
  EXPECT_NE(world->first<levelmanager>(), nullptr);
  int blocks = 0;
  for (restart_edition* r : world->all<restart_edition>()) {
    blocks += r->obj == "obj_block";
    EXPECT_EQ(r->sprout_obj, -1) << "block contents are not kept by the rebuild";
  }
  EXPECT_EQ(blocks, 3) << "one record per live block";
}

TEST_F(Pause, ExitGoesToTheBrowserWithTheGameReset) {
  play();
  // Set away from their starting values so that the reset on exit can be seen.
  global.score = 400;
  global.apariencia = 1;
  open_menu();
  // The third button stands at 250, 155 in the view, so this lands 50 right and 11 down inside it.
  click(300, 166);  // exit
  run(1);
  EXPECT_EQ(world->scene_name, "rm_guardabot");
  EXPECT_EQ(global.score, 0);
  EXPECT_EQ(global.levelguardabot, "");
}

TEST_F(Pause, GivingUpEndsTheAttempt) {
  play();
  open_menu();
  click(300, 137);  // give up
  run(1);
  EXPECT_EQ(one<menu_pausa>(), nullptr);
  // Holds for both branches of give_up, with or without a dead player kind to create.
  EXPECT_EQ(world->first<pelko>(), nullptr) << "the player is gone: dead, or the level restarts";
}

}  // namespace
}  // namespace pelko::test
