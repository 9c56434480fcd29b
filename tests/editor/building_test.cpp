// The building cursor of saved-level play: one press, one part; the tool
// cards; what it may erase and move.
#include <gtest/gtest.h>

#include "editor/cursor1.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "editor_world.h"
#include "game/globals.h"
#include "support/test_world.h"

namespace pelko::test {
namespace {

struct PlayWorld : TestWorld {
  PlayWorld() {
    // Set before the room starts, so that whatever the room creates already sees this level.
    global.nivel = 20;
    world.start("rm_guardabot_play");
    run(3);  // the player brings the building cursor
  }
  void pointer(double px, double py) { input.raw_pointer(px, py, px, py); }
  // Each change of the button is followed by one step, so a press and its release are seen in
  // separate steps.
  void press() {
    input.raw_button(true);
    run(1);
  }
  void release() {
    input.raw_button(false);
    run(1);
  }
  void click(double px, double py) {
    pointer(px, py);
    press();
    release();
  }
  // Cards stand 26 pixels apart from x 38, and the click lands 8 pixels inside: card 5 is pressed
  // at (176, 8).
  void card(int value) { click(38 + 26 * value + 8, 8); }
  cursor1* builder() const { return world.first<cursor1>(); }
  // Turns a room position into the view position that pointer takes. It uses the camera as it is
  // at the call, so work it out afresh after the view may have moved.
  double vy(double y) const { return y - world.camera.y; }
  double vx(double x) const { return x - world.camera.x; }
};

TEST(BuildingCursor, ThePlayerBringsItAndThePaletteIsTheSavedLevelOne) {
  PlayWorld p;
  ASSERT_NE(p.builder(), nullptr);
  EXPECT_EQ(p.builder()->anim_left, 1);
  std::vector<std::string> row(12);
  // Placed by card value, so the order in which the world lists the cards does not matter.
  for (card_item* c : p.world.all<card_item>()) row[size_t(c->value)] = c->obj;
  EXPECT_EQ(row, (std::vector<std::string>{"grinder", "muncher", "wispel", "block_ice", "pinchos",
                                           "ICE", "block_rock", "coin", "coin2", "korrapod",
                                           "block", "mushrooM1"}));
}

TEST(BuildingCursor, ToolCardsChooseTheToolAndDeselectingKeepsIt) {
  PlayWorld p;
  struct Case {
    int card;
    double tool;
  } cases[] = {{2, 2}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    // 4 is none of the expected tools, so a card that failed to set one would be noticed, even for
    // tool 0.
    global.herramienta = 4;
    p.card(c.card);
    EXPECT_EQ(p.builder()->item_add, kPlayPalette[c.card].obj);
    EXPECT_EQ(global.herramienta, c.tool) << c.card;
    p.card(c.card);  // deselect: the tool stays
    EXPECT_TRUE(p.builder()->item_add.empty());
    EXPECT_EQ(global.herramienta, c.tool) << c.card;
  }
}

TEST(BuildingCursor, OnePressOnePartAndNoPainting) {
  PlayWorld p;
  p.card(10);  // question block
  p.pointer(p.vx(400), p.vy(200));
  p.press();
  // Crosses three more cells with the button still down; painting would leave four blocks.
  for (double x : {416.0, 432.0, 448.0}) {
    p.pointer(p.vx(x), p.vy(200));
    p.run(1);
  }
  p.release();
  const pk::KindDesc* blk = pk::KindRegistry::get().by_name("block");
  ASSERT_EQ(p.world.count(*blk), 1);
  EXPECT_EQ(p.world.all(*blk)[0]->x, 400);
  // Positions snap down to the 16 pixel grid: 200 becomes 192.
  EXPECT_EQ(p.world.all(*blk)[0]->y, 192);
  EXPECT_EQ(p.world.count(restart_edition::desc()), 1);
}

TEST(BuildingCursor, ABrickWithNoStoneLeavesOnlyItsRecord) {
  PlayWorld p;
  global.cobrar = 1;
  // With cobrar set and no piedra left the brick itself is refused, yet its record is still made.
  global.piedra = 0;
  p.card(5);  // ICE
  p.click(p.vx(400), p.vy(200));
  EXPECT_EQ(p.world.count(*pk::KindRegistry::get().by_name("ICE")), 0);
  EXPECT_EQ(p.world.count(restart_edition::desc()), 1);
}

TEST(BuildingCursor, BricksAreErasedOnlyAndBlocksCanBeMoved) {
  PlayWorld p;
  p.card(5);
  p.click(p.vx(400), p.vy(200));
  // Choosing the same card again lets go of it; the presses below need an empty cursor to try
  // moving parts.
  p.card(5);  // deselect
  p.card(10);
  p.click(p.vx(440), p.vy(200));
  p.card(10);
  ASSERT_TRUE(p.builder()->item_add.empty());
  // A held press on the brick does not move it; on the block it does.
  p.pointer(p.vx(404), p.vy(204));
  p.press();
  EXPECT_EQ(p.builder()->move, 0);
  p.release();
  p.pointer(p.vx(444), p.vy(204));
  p.press();
  EXPECT_EQ(p.builder()->move, 1);
  p.pointer(p.vx(500), p.vy(204));
  p.run(2);
  p.release();
  const pk::KindDesc* blk = pk::KindRegistry::get().by_name("block");
  // The drop at 500 snaps down to 496, which is 31 cells of 16.
  EXPECT_EQ(p.world.all(*blk)[0]->x, 496);
  // The erase tool, armed, takes the brick away with its record.
  p.click(358 + 8, 126 + 12);
  // The erase tool arms some twenty steps after its button is pressed, so a click before that
  // would erase nothing.
  p.run(21);
  p.click(p.vx(404), p.vy(204));
  EXPECT_EQ(p.world.count(*pk::KindRegistry::get().by_name("ICE")), 0);
  // Two parts were placed, so the one record left belongs to the block.
  EXPECT_EQ(p.world.count(restart_edition::desc()), 1);
}

}  // namespace
}  // namespace pelko::test
