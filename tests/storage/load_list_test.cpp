// The editor's load list and its confirmation, driven as a player drives
// them: the chooser's load button, pages of five, a level chosen, yes or no,
// and the 30/40-frame clearing and loading.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/editormanager.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "editor/pelko_editor.h"
#include "editor/toggle.h"
#include "game/restart_edition.h"
#include "level/levelmanager.h"
#include "storage/level_list.h"
#include "storage/load_list.h"
#include "storage/notices.h"
#include "storage/save_dialog.h"
#include "support/menu_world.h"
#include "terrain/blockparent.h"
#include "terrain/ground.h"

namespace pelko::test {
namespace {

// Each helper leaves the screen ready for the next: editor_with_layout(), open_list(), choose(),
// then yes() or no(). The waits inside them matter, since a click made before the items or answers
// take presses would be lost. An ASSERT that fails in a helper ends just that helper, and the test
// body goes on.
class LoadList : public MenuTest {
 protected:
  // The editor, past its start banner, with something built: three ground
  // tiles and one record.
  void editor_with_layout() {
    go("rm_editor");
    run(100);
    for (double gx : {0.0, 16.0, 32.0}) world->create("ground", gx, 400);
    auto* r = world->create<restart_edition>(320, 320);
    r->obj = "obj_block_rock";
    r->x_pos = 320;
    r->y_pos = 320;
  }
  void open_list() {
    world->create<panel_save_load>(0, 0);
    run(1);
    click(264, 120);  // load
    ASSERT_NE(one<panel_list>(), nullptr);
    run(20);  // items take presses from now on
  }
  // Texts in the order world->all() gives the items; the paging test takes that as the order of
  // the list.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (list_item* i : world->all<list_item>()) out.push_back(i->texto);
    return out;
  }
  void choose(int row) {
    // Rows lie 25 pixels apart starting at y 47, so row 2 is pressed at y 97.
    click(150, 47 + 25.0 * row);
    ASSERT_NE(one<alert_load>(), nullptr);
    run(15);  // the answers take presses from now on
  }
  void yes() { click(254, 144); }
  void no() { click(124, 144); }
  // The tests see 2 while the list or its confirmation is open and 0 once both are gone. It needs
  // a scene with an editormanager.
  double panel_state() const { return one<editormanager>()->expand_open; }
  std::string toast_name() const { return one<toast>() ? toast::name_of(one<toast>()->picture) : ""; }
  // A level with a question block holding a mushroom, on a background.
  void themed_level(const std::string& name, const std::string& fondo, double night) {
    LevelDoc d;
    d.settings.fondo = fondo;
    d.settings.cronometro = 250;
    d.settings.jugador_x = 96;
    d.settings.jugador_y = 304;
    d.settings.modo_noche = night;
    d.settings.level_size = 4800;
    d.settings.apariencia = 2;
    // Two tiles here against the three of editor_with_layout(), so a count of the ground tells
    // which layout is in the world.
    d.ground = {{64, 400, 28}, {80, 400, 28}};
    PlacedObject b;
    b.obj = "obj_block";
    b.x_pos = 160;
    b.y_pos = 320;
    b.sprout_obj = 1;
    d.objects = {b};
    ASSERT_TRUE(write_level(path(name), d));
  }
};

TEST_F(LoadList, PagesOfFiveReachEveryLevelAndThePageButtonsStandInFront) {
  // first_page is the number of rows the first page shows. 13 files fill pages of 5, 5 and 3, so 3
  // pages; with no files there is still one, empty page.
  struct Case {
    int files, first_page, pages;
  } cases[] = {{0, 0, 1}, {5, 5, 1}, {6, 5, 2}, {11, 5, 3}, {13, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    // The cases share one test body, so the fixture is set up again by hand and the world of the
    // case before is dropped before new files are made.
    SetUp();
    world.reset();
    level_files(c.files);
    go("rm_editor");
    run(100);
    open_list();
    bt_load_next* next = one<bt_load_next>();
    ASSERT_NE(next, nullptr);
    EXPECT_LT(next->depth, one<panel_list>()->depth) << "drawn over the list, not hidden by it";
    EXPECT_LT(one<bt_load_before>()->depth, one<panel_list>()->depth);
    EXPECT_EQ(int(shown().size()), c.first_page);
    EXPECT_EQ(next->enabled(), c.pages > 1);
    EXPECT_FALSE(one<bt_load_before>()->enabled());
    std::vector<std::string> seen = shown();
    int pages = 1;
    // The limit of 20 ends the loop if the button fails to switch off.
    while (one<bt_load_next>()->enabled() && pages < 20) {
      click(289, 184);
      ++pages;
      for (const std::string& n : shown()) seen.push_back(n);
      EXPECT_TRUE(one<bt_load_before>()->enabled());
    }
    EXPECT_EQ(pages, c.pages);
    ASSERT_EQ(int(seen.size()), c.files);
    // Numbers are padded to two digits so that text order equals number order. Together with the
    // size check this shows that no level is skipped, repeated or out of place.
    for (int i = 0; i < c.files; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "lv%02d.sav", i);
      EXPECT_EQ(seen[size_t(i)], name);
    }
    if (c.pages > 1) {
      run(20);
      // Going back takes one press fewer than there are pages: 2 for 3 pages.
      for (int p = 1; p < c.pages; ++p) click(266, 184);
      EXPECT_EQ(shown().front(), "lv00.sav");
      EXPECT_FALSE(one<bt_load_before>()->enabled());
    }
    click(140, 183);  // back
    EXPECT_EQ(one<panel_list>(), nullptr);
    EXPECT_EQ(panel_state(), 0);
  }
}

TEST_F(LoadList, YesClearsTheEditorAt30FramesAndLoadsTheLevelAt40) {
  themed_level("castle.sav", "bg_castle", 0);
  editor_with_layout();
  open_list();
  choose(0);
  EXPECT_EQ(one<panel_list>(), nullptr);
  EXPECT_EQ(panel_state(), 2);
  yes();
  EXPECT_NE(one<load_image>(), nullptr);
  EXPECT_EQ(one<levelmanager>()->nopause, 1);
  // The waits after yes() add up to 27, 29 and 39 frames, and the frames of the click itself count
  // on top. That puts the checks just before the 30-frame mark, just after it and at the 40-frame
  // load.
  run(27);
  EXPECT_EQ(count<ground>(), 3) << "nothing is cleared before 30 frames";
  run(2);
  EXPECT_EQ(count<ground>(), 0);
  EXPECT_NE(one<alert_load>(), nullptr);
  run(10);
  EXPECT_EQ(one<alert_load>(), nullptr);
  EXPECT_EQ(one<load_image>(), nullptr);
  EXPECT_EQ(toast_name(), "loaded");
  EXPECT_EQ(panel_state(), 0);
  EXPECT_EQ(count<ground>(), 2);
  std::vector<restart_edition*> records = world->all<restart_edition>();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->obj, "obj_block");
  EXPECT_EQ(records[0]->sprout_obj, 1) << "block contents survive the load";
  EXPECT_EQ(one<pelko_editor>()->x, 96);
  EXPECT_EQ(one<levelmanager>()->leveltime, 250);
  EXPECT_EQ(world->scene_width, 4800);
  // Records make their objects as frames run, so the block is looked for a little after the load.
  run(2);
  auto* blk = static_cast<blockparent*>(world->first<blockparent>());
  ASSERT_NE(blk, nullptr);
  EXPECT_EQ(blk->sprout, 1);
  run(5);
  EXPECT_EQ(one<levelmanager>()->nopause, 0);
}

TEST_F(LoadList, TheLoadedThemeSetsTheMusicTheGroundCardAndTheGrid) {
  // A null music entry skips that check. Light follows night on bg_ground, but the underground,
  // castle and ghost house rows expect 1 with night at 0.
  struct Case {
    const char* fondo;
    double night;
    const char* music;
    const char* editor_music;
    int card;
    double light;
  } cases[] = {
      {"bg_ground", 0, "music_ground", "editor_overworld", 8, 0},
      {"bg_ground", 1, "music_ground", "editor_overworld", 8, 1},
      {"bg_underground", 0, "music_underground", "editor_underground", 9, 1},
      {"bg_castle", 0, "music_castle", "editor_castle", 10, 1},
      {"bg_ghost_house", 0, "music_ghost", "editor_ghost", 12, 1},
      {"bg_sky", 0, nullptr, nullptr, 15, 0},
      {"bg_snow", 1, nullptr, nullptr, 17, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fondo) + (c.night ? " at night" : ""));
    SetUp();
    world.reset();
    themed_level("themed.sav", c.fondo, c.night);
    editor_with_layout();
    open_list();
    choose(0);
    yes();
    // Long enough to carry the run past the 40-frame load.
    run(45);
    ASSERT_EQ(toast_name(), "loaded");
    EXPECT_EQ(world->backgrounds[0].picture, c.fondo);
    if (c.music) {
      EXPECT_EQ(one<levelmanager>()->levelmusic, c.music);
    }
    if (c.editor_music) {
      EXPECT_EQ(one<creator_jugar_editar>()->music_editor, c.editor_music);
      EXPECT_TRUE(world->audio.is_playing(c.editor_music));
    }
    EXPECT_EQ(one<grid>()->light, c.light);
    for (card_item* k : world->all<card_item>())
      if (k->obj == "ground") {
        EXPECT_EQ(k->obj_draw, c.card);
      }
  }
}

TEST_F(LoadList, ALevelGoneBeforeItIsReadLeavesTheEditorAsItWasAndSaysNotFound) {
  themed_level("gone.sav", "bg_castle", 0);
  editor_with_layout();
  open_list();
  choose(0);
  yes();
  // The file goes after the answer but before the 30-frame clearing, so it must be looked for
  // before anything is removed: the three tiles, the record and the old background stay.
  std::filesystem::remove(path("gone.sav"));
  run(30);
  EXPECT_EQ(toast_name(), "not_found");
  EXPECT_EQ(one<alert_load>(), nullptr);
  EXPECT_EQ(one<load_image>(), nullptr);
  EXPECT_EQ(panel_state(), 0);
  EXPECT_EQ(count<ground>(), 3) << "the layout being built is kept";
  EXPECT_EQ(count<restart_edition>(), 1);
  EXPECT_EQ(world->backgrounds[0].picture, "bg_ground");
  run(15);
  EXPECT_EQ(one<levelmanager>()->nopause, 0);
}

TEST_F(LoadList, NoGoesBackToTheListAndLoadsNothing) {
  themed_level("castle.sav", "bg_castle", 0);
  editor_with_layout();
  open_list();
  choose(0);
  no();
  EXPECT_EQ(one<alert_load>(), nullptr);
  ASSERT_NE(one<panel_list>(), nullptr);
  EXPECT_EQ(panel_state(), 2);
  // 60 frames is longer than the 40 a load takes, so one started in spite of the no would show.
  run(60);
  EXPECT_EQ(count<ground>(), 3);
  EXPECT_EQ(world->backgrounds[0].picture, "bg_ground");
  EXPECT_EQ(one<toast>(), nullptr);
}

}  // namespace
}  // namespace pelko::test
