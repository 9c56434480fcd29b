// The palette row, the expanded palette, the robot, the marker keys and the
// background chooser.
#include <gtest/gtest.h>

#include "editor/bg_selection.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "editor/pelko_editor.h"
#include "editor/toggle.h"
#include "editor_world.h"
#include "game/globals.h"

namespace pelko::test {
namespace {

std::vector<std::string> row(const EditorWorld& e) {
  std::vector<std::string> r(12);
  for (card_item* c : e.world.all<card_item>()) r[size_t(c->value)] = c->obj;
  return r;
}

TEST(ExpandedPalette, APickShiftsTheRowAndAKindOnTheRowIsRefused) {
  EditorWorld e;
  e.toggle();  // it opens only while playing
  e.click(356 + 8, 6);
  ASSERT_TRUE(e.world.any(panel_expand::desc()));
  EXPECT_EQ(e.em()->expand_open, 2);
  const auto before = row(e);
  e.click(panel_expand::card_x(0) + 8, panel_expand::card_y(0) + 8);  // korrapod: on the row
  EXPECT_TRUE(e.world.any(panel_expand::desc()));
  EXPECT_EQ(row(e), before);
  e.click(panel_expand::card_x(9) + 8, panel_expand::card_y(9) + 8);  // grinder
  EXPECT_FALSE(e.world.any(panel_expand::desc()));
  auto after = row(e);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(after[size_t(i)], before[size_t(i) + 1]) << i;
  EXPECT_EQ(after[11], "grinder");
  for (card_item* c : e.world.all<card_item>()) EXPECT_EQ(c->active, c->value == 11 ? 1 : 0);
  EXPECT_EQ(e.cur()->item_add_temp, "grinder");
  e.run(15);
  EXPECT_EQ(e.cur()->item_add, "grinder");
  EXPECT_EQ(e.em()->expand_open, 0);
}

// Back in the editor the cursor holds nothing, and the row shows it: the
// card picked while playing is not left selected, so one press takes it.
TEST(ExpandedPalette, ACardPickedWhilePlayingIsNotShownSelectedBackInTheEditor) {
  EditorWorld e;
  e.toggle();
  e.click(356 + 8, 6);
  e.click(panel_expand::card_x(9) + 8, panel_expand::card_y(9) + 8);  // grinder
  e.run(15);
  ASSERT_EQ(e.cur()->item_add, "grinder");
  e.toggle();
  ASSERT_EQ(e.lm()->editor, 1);
  EXPECT_EQ(e.cur()->item_add, "");
  for (card_item* c : e.world.all<card_item>()) EXPECT_EQ(c->active, 0) << c->value;
  e.pick_card(11);
  EXPECT_EQ(e.cur()->item_add, "grinder");
  for (card_item* c : e.world.all<card_item>()) EXPECT_EQ(c->active, c->value == 11 ? 1 : 0);
}

TEST(ExpandedPalette, ItStaysShutWhileEditing) {
  EditorWorld e;
  e.click(356 + 8, 6);
  EXPECT_FALSE(e.world.any(panel_expand::desc()));
}

TEST(Robot, KeepsTheChasersDownToTen) {
  const pk::KindDesc& chaser = kind_for<rumbo_chase>("rumbo_chase");
  EditorWorld e;
  std::vector<int> ids;
  for (int i = 0; i < 12; ++i) ids.push_back(e.world.create(chaser, 400 + 16.0 * i, 200)->id);
  e.run(1);
  EXPECT_EQ(e.count("rumbo_chase"), 10);
  EXPECT_FALSE(e.world.find(ids[0]));
  EXPECT_FALSE(e.world.find(ids[1]));
  EXPECT_TRUE(e.world.find(ids[2]));
}

TEST(Robot, NoCreationChargeInTheFirstSixtyFrames) {
  EditorWorld e;  // two frames in
  global.acero = 1;
  e.select(8);  // the rock block costs one steel
  e.click(e.vx(200), e.vy(300));
  EXPECT_EQ(e.count("block_rock"), 1);
  EXPECT_EQ(global.acero, 1);
  EXPECT_EQ(global.cobrar, 0);
  e.run(60);
  EXPECT_EQ(global.cobrar, 1);
  e.click(e.vx(232), e.vy(300));
  EXPECT_EQ(e.count("block_rock"), 2);
  EXPECT_EQ(global.acero, 0);
}

TEST(Marker, DirectionKeysMoveItSevenPixelsAndOppositesCancel) {
  EditorWorld e;
  pelko_editor* m = e.world.first<pelko_editor>();
  const double x0 = m->x;
  e.key(int(global.derecha), true);
  e.run(2);
  EXPECT_EQ(m->x, x0 + 21);
  e.key(int(global.izquierda), true);
  e.run(2);
  EXPECT_EQ(m->x, x0 + 21);
  e.key(int(global.derecha), false);
  e.key(int(global.izquierda), false);
}

TEST(BackgroundChooser, AThemeSetsBackgroundMusicGridAndTheGroundCard) {
  EditorWorld e;
  e.click(3 + 20, 70 + 15);  // the background card
  ASSERT_TRUE(e.world.any(bg_selection::desc()));
  EXPECT_EQ(e.em()->expand_open, 1);
  e.click(84 + 10, 57 + 24 * 4 + 8);  // slot 9: the castle
  EXPECT_FALSE(e.world.any(bg_selection::desc()));
  EXPECT_EQ(e.world.backgrounds[0].picture, "bg_castle");
  EXPECT_EQ(e.lm()->levelmusic, "music_castle");
  EXPECT_EQ(play_button(e.world)->music_editor, "editor_castle");
  EXPECT_TRUE(e.world.audio.is_playing("editor_castle"));
  EXPECT_EQ(e.world.first<grid>()->light, 1);
  for (card_item* c : e.world.all<card_item>())
    if (c->obj == "ground") {
      EXPECT_EQ(c->obj_draw, 10);
    }
  // For 15 frames the overlay stays marked open: no card can be taken.
  EXPECT_EQ(e.em()->expand_open, 1);
  e.pick_card(1);
  EXPECT_TRUE(e.cur()->item_add.empty());
  e.run(15);
  EXPECT_EQ(e.em()->expand_open, 0);
}

}  // namespace
}  // namespace pelko::test
