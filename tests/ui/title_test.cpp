/*
 * Clicks through the title screen and checks where each button leads, what it resets and what
 * holds it back. Every test enters a scene with go, clicks at view positions and runs a step so
 * that the requested scene change can take place.
 */
#include <gtest/gtest.h>

#include "support/menu_world.h"
#include "ui/title_menu.h"
#include "ui/title_scene.h"

namespace pelko::test {
namespace {

class Title : public MenuTest {};

TEST_F(Title, TheMenuButtonsLeadToTheEditorAndTheBrowserAndStopTheTitleMusic) {
  struct Case {
    double x, y;
    const char* goes_to;
  } cases[] = {{198, 192, "rm_editor"}, {322, 192, "rm_guardabot"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goes_to);
    // The fixture is set up again and its world dropped for every row, so the second case does not
    // start in the scene the first one led to.
    SetUp();
    world.reset();
    go("rm_title");
    ASSERT_EQ(world->scene_name, "rm_title");
    EXPECT_TRUE(mixer.is_playing("music_title"));
    click(c.x, c.y);
    run(1);
    EXPECT_EQ(world->scene_name, c.goes_to);
    if (std::string(c.goes_to) == "rm_editor") {
      EXPECT_FALSE(mixer.is_playing("music_title"));
    }
  }
}

TEST_F(Title, TheAboutPanelHoldsTheOtherButtonsUntilItIsClosed) {
  go("rm_title");
  click(70, 192);  // information
  ASSERT_NE(one<about_panel>(), nullptr);
  click(198, 192);  // create: held
  click(322, 192);  // my levels: held
  run(1);
  EXPECT_EQ(world->scene_name, "rm_title");
  click(324, 29);  // close
  EXPECT_EQ(one<about_panel>(), nullptr);
  EXPECT_EQ(count<button_close_about>(), 0);
  click(198, 192);
  run(1);
  EXPECT_EQ(world->scene_name, "rm_editor");
}

TEST_F(Title, TheSignWearsSnowOnlyOverTheSnowBackground) {
  go("rm_title");
  arrow_big* a = one<arrow_big>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->image_index, 0);
  // The sign reads the theme from this picture in its step, so one step is enough.
  world->backgrounds[0].picture = "bg_snow";
  run(1);
  EXPECT_EQ(a->image_index, 1);
}

TEST_F(Title, BackAndExitResetTheGameAndReturnToTheTitle) {
  struct Case {
    const char* from;
    const char* button;
    double x, y;
  } cases[] = {{"rm_guardabot", "button_back", 30, 198}, {"rm_editor", "exit_button", 366, 196}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SetUp();
    world.reset();
    go(c.from);
    // The exit button is put in by the test; its position comes from on_create, not from the zeros
    // here.
    if (std::string(c.button) == "exit_button") world->create<exit_button>(0, 0);
    global.score = 1200;
    global.levelguardabot = "old.sav";
    click(c.x, c.y);
    run(1);
    EXPECT_EQ(world->scene_name, "rm_title");
    EXPECT_EQ(global.score, 0);
    EXPECT_EQ(global.levelguardabot, "");
  }
}

TEST_F(Title, TheHomeButtonLeavesForTheBrowserAtOnceButNotUnderTheAboutPanel) {
  go("rm_title");
  // Moves itself to 211, 139 in the view, so the click at 240, 150 hits it.
  world->create<button_home>(0, 0);
  world->create<about_panel>(world->camera.x, world->camera.y);
  click(240, 150);
  run(1);
  EXPECT_EQ(world->scene_name, "rm_title");
  one<about_panel>()->destroy();
  run(1);
  // A value other than 0, so that the button's reset of the lives shows.
  global.lives = 3;
  click(240, 150);
  run(1);
  EXPECT_EQ(world->scene_name, "rm_guardabot");
  EXPECT_EQ(global.lives, 0);
}

}  // namespace
}  // namespace pelko::test
