/*
 * Drives the level list with clicks at fixed places: paging, opening a level's panel, playing,
 * deleting and closing. The chosen file's name travels through global.levelguardabot, which a
 * click on an item sets, which play keeps for the next scene and which delete goes by and then
 * clears. Panel buttons, and items after a panel closes, ignore clicks for 15 frames, hence the
 * run(15) before many of the clicks.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "storage/browser.h"
#include "support/menu_world.h"

namespace pelko::test {
namespace {

class Browser : public MenuTest {
 protected:
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (gb_button* b : world->all<gb_button>()) out.push_back(b->texto);
    return out;
  }
  bt_gb_next* next() const { return one<bt_gb_next>(); }
  void click_item(int row) { click(150, 54 + 25.0 * row); }
};

TEST_F(Browser, PagesOfSixReachEveryLevelAndTheNextButtonStaysOnWhileNamesRemain) {
  // Pages are the file count over six, rounded up, but at least one: 40 files make six full pages
  // and one of four. Exactly 6 files must leave the next button off, and no files still show one
  // empty page.
  struct Case {
    int files, first_page, pages;
  } cases[] = {{0, 0, 1}, {6, 6, 1}, {7, 6, 2}, {13, 6, 3}, {40, 6, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    SetUp();
    world.reset();
    level_files(c.files);
    go("rm_guardabot");
    EXPECT_EQ(count<gb_button>(), c.first_page);
    ASSERT_NE(next(), nullptr);
    EXPECT_EQ(next()->enabled(), c.pages > 1);
    EXPECT_FALSE(one<bt_gb_before>()->enabled());
    std::vector<std::string> seen = shown();
    int pages = 1;
    // The limit of 20 turns a next button that never switches off into a failed count instead of
    // an endless loop.
    while (next()->enabled() && pages < 20) {
      click(316, 116);
      ++pages;
      for (const std::string& n : shown()) seen.push_back(n);
      EXPECT_TRUE(one<bt_gb_before>()->enabled());
    }
    EXPECT_EQ(pages, c.pages);
    ASSERT_EQ(int(seen.size()), c.files);
    // With the total equal to the file count, finding each name at its own index shows that no
    // level is left out, repeated or out of order across pages.
    for (int i = 0; i < c.files; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "lv%02d.sav", i);
      EXPECT_EQ(seen[size_t(i)], name);
    }
    if (c.pages > 1) {  // and back to the first page
      for (int p = 1; p < c.pages; ++p) click(67, 116);
      EXPECT_EQ(shown().front(), "lv00.sav");
      EXPECT_FALSE(one<bt_gb_before>()->enabled());
      EXPECT_TRUE(next()->enabled());
    }
  }
}

TEST_F(Browser, TheAutosaveOpensItselfWheneverItsPageIsShown) {
  level_file("2.sav");
  level_files(6);  // "2.sav" sorts first: page 1 holds it and five more
  opt.scene = "rm_guardabot";
  boot();
  run(40);
  ASSERT_NE(one<gb_level>(), nullptr);
  EXPECT_EQ(global.levelguardabot, "2.sav");
  run(15);
  click(322, 44);  // close
  EXPECT_EQ(one<gb_level>(), nullptr);
  run(30);
  EXPECT_EQ(one<gb_level>(), nullptr) << "it does not reopen until its page is shown again";
  click(316, 116);  // page 2
  click(67, 116);   // page 1 again
  run(3);
  EXPECT_NE(one<gb_level>(), nullptr);
}

TEST_F(Browser, PlayOpensTheChosenLevelAndDeleteRemovesItsFile) {
  level_file("a.sav");
  level_file("b.sav");
  go("rm_guardabot");
  click_item(1);
  ASSERT_NE(one<gb_level>(), nullptr);
  EXPECT_EQ(global.levelguardabot, "b.sav");
  EXPECT_FALSE(next()->visible);
  click(318, 142);  // delete, too soon: its buttons wait 15 frames
  EXPECT_TRUE(exists("b.sav"));
  run(15);
  click(318, 142);
  run(1);
  EXPECT_FALSE(exists("b.sav"));
  EXPECT_TRUE(exists("a.sav"));
  EXPECT_EQ(global.levelguardabot, "");
  run(40);
  EXPECT_EQ(world->scene_name, "rm_guardabot");
  ASSERT_EQ(shown(), std::vector<std::string>{"a.sav"});
  click_item(0);
  run(15);
  click(248, 102);  // play
  run(1);
  EXPECT_EQ(world->scene_name, "rm_guardabot_play");
  EXPECT_EQ(global.levelguardabot, "a.sav");
}

TEST_F(Browser, AnItemPressedWithinFifteenFramesOfClosingAPanelDoesNothing) {
  level_files(2);
  go("rm_guardabot");
  click_item(0);
  run(15);
  click(322, 44);  // close
  ASSERT_EQ(one<gb_level>(), nullptr);
  // This click falls inside the 15 frames after closing, so it must be lost and not kept for
  // later: the panel opens only on the second click below.
  click_item(1);
  EXPECT_EQ(one<gb_level>(), nullptr);
  run(15);
  click_item(1);
  EXPECT_NE(one<gb_level>(), nullptr);
  EXPECT_EQ(global.levelguardabot, "lv01.sav");
}

TEST_F(Browser, DeleteNeverReachesOutsideTheLevelFolder) {
  std::filesystem::path outside = dir.parent_path() / (dir.filename().string() + "_outside.sav");
  std::ofstream(outside) << "keep";
  level_file("a.sav");
  go("rm_guardabot");
  click_item(0);
  // Set after the item was clicked, because the click stores "a.sav" here. Delete goes by this
  // global, so it now gets a name that leads out of the folder.
  global.levelguardabot = "../" + outside.filename().string();
  run(15);
  click(318, 142);
  run(2);
  EXPECT_TRUE(std::filesystem::exists(outside));
  // The refused name must not make delete fall back on the item whose panel is open.
  EXPECT_TRUE(exists("a.sav"));
  // The file lies beside dir and not in it, so removing dir would leave it behind.
  std::filesystem::remove(outside);
}

TEST_F(Browser, TheLevelPanelShowsAPictureOfTheChosenLevel) {
  level_file("a.sav", "bg_castle", 3);
  go("rm_guardabot");
  click_item(0);
  pk::Fields f;
  ASSERT_NE(one<gb_level>(), nullptr);
  one<gb_level>()->fields(f);
  EXPECT_EQ(f.out["picture"], 1);
  EXPECT_EQ(f.out["theme"], "Castle");
}

}  // namespace
}  // namespace pelko::test
