// The editor cursor as a player uses it: painting, the grids, the erase
// tool, dragging and dropping into a question block.
#include <gtest/gtest.h>

#include "entities/mushrooM1.h"

#include "editor/panels.h"
#include "editor/pelko_editor.h"
#include "editor_world.h"
#include "game/globals.h"
#include "terrain/blockparent.h"

namespace pelko::test {
namespace {

constexpr int kBlock = 1, kChaser = 5, kGround = 11;

TEST(EditorCursor, PaintingPlacesOnePerFreeCellAndNothingOnOccupiedOnes) {
  EditorWorld e;
  e.pick_card(kBlock);
  e.pointer(e.vx(165), e.vy(360));
  e.down();  // one block at (160, 352)
  e.up();
  ASSERT_EQ(e.count("block"), 1);
  // A stroke over that block and two free cells on either side of it.
  e.pointer(e.vx(135), e.vy(360));
  e.down();
  for (double x : {150.0, 165.0, 175.0, 181.0, 199.0}) {
    e.pointer(e.vx(x), e.vy(360));
    e.run(1);
  }
  e.up();
  std::vector<double> xs;
  for (pk::Instance* b : e.all("block")) {
    xs.push_back(b->x);
    EXPECT_EQ(b->y, 352);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<double>{128, 144, 160, 176, 192}));
  // One record each, at the block's cell, naming it.
  ASSERT_EQ(e.records().size(), 5u);
  for (restart_edition* r : e.records()) {
    EXPECT_EQ(r->obj, "obj_block");
    pk::Instance* b = e.world.find(r->id_obj);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, r->x_pos);
    EXPECT_EQ(dynamic_cast<restorable*>(b)->obj_generador, r->id);
  }
  // The whole stroke is one step back.
  EXPECT_EQ(e.em()->history.undo_depth(), 2u);
}

TEST(EditorCursor, TheChaserAloneStandsOnTheEightPixelGrid) {
  kind_for<rumbo_chase>("rumbo_chase");
  struct Case {
    int card;
    double px, want;
  } cases[] = {{kChaser, 37, 32}, {kChaser, 45, 40}, {kBlock, 37, 32}, {kBlock, 45, 32}};
  for (const Case& c : cases) {
    EditorWorld e;
    e.pick_card(c.card);
    e.click(e.vx(c.px + 192), e.vy(300));
    const char* kind = c.card == kChaser ? "rumbo_chase" : "block";
    ASSERT_EQ(e.count(kind), 1) << kind << " at " << c.px;
    EXPECT_EQ(e.all(kind)[0]->x, c.want + 192) << kind << " at " << c.px;
    EXPECT_EQ(e.all(kind)[0]->y, c.card == kChaser ? 296 : 288);
  }
}

TEST(EditorCursor, GroundHasNoRecordAndReTilesUnderTheCursor) {
  EditorWorld e;
  e.pick_card(kGround);
  e.pointer(e.vx(200), e.vy(300));
  e.down();
  e.pointer(e.vx(216), e.vy(300));
  e.run(2);
  e.up();
  ASSERT_EQ(e.count("ground"), 2);
  EXPECT_TRUE(e.records().empty());
  // Two tiles side by side take the frames of a horizontal run's ends.
  pk::Instance* a = e.at("ground", 192, 288);
  pk::Instance* b = e.at("ground", 208, 288);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->image_index, b->image_index);
}

TEST(EditorCursor, TheEraseToolErasesOnlyOnceArmedTwentyFramesOn) {
  EditorWorld e;
  e.pick_card(kBlock);
  e.click(e.vx(200), e.vy(300));
  ASSERT_EQ(e.count("block"), 1);
  e.click(358 + 8, 126 + 12);  // the erase button
  erase* tool = erase_button(e.world);
  ASSERT_EQ(tool->active, 1);
  EXPECT_TRUE(e.cur()->item_add.empty());
  e.click(e.vx(200), e.vy(300));
  e.run(10);
  EXPECT_EQ(e.count("block"), 1) << "not armed yet";
  e.run(10);
  EXPECT_EQ(tool->can_clean, 1);
  e.click(e.vx(200), e.vy(300));
  EXPECT_EQ(e.count("block"), 0);
  EXPECT_TRUE(e.records().empty());
  // A second press on the button turns the tool off.
  e.click(358 + 8, 126 + 12);
  EXPECT_EQ(tool->active, 0);
  EXPECT_EQ(tool->can_clean, 0);
}

TEST(EditorCursor, WithTheEraseToolOnTheMarkerCannotBeDragged) {
  EditorWorld e;
  pelko_editor* m = e.world.first<pelko_editor>();
  ASSERT_NE(m, nullptr);
  e.click(358 + 8, 126 + 12);
  e.pointer(e.vx(m->x), e.vy(m->y + 20));
  e.down();
  e.run(3);
  EXPECT_EQ(e.cur()->move, 0);
  e.up();
}

TEST(EditorCursor, AMushroomDroppedOnAQuestionBlockBecomesItsContents) {
  const pk::KindDesc& mush = mushrooM1::desc();
  EditorWorld e;
  e.pick_card(kBlock);
  e.click(e.vx(200), e.vy(300));  // block at (192, 288)
  e.pick_card(kBlock);           // deselect
  ASSERT_TRUE(e.cur()->item_add.empty());
  // A mushroom placed by hand with its record, as the cursor places one.
  pk::Instance* m = e.placed(mush, 256, 288);
  const int mid = m->id, rid = dynamic_cast<restorable*>(m)->obj_generador;
  e.pointer(e.vx(260), e.vy(292));
  e.down();
  ASSERT_EQ(e.cur()->object_move, mid);
  e.pointer(e.vx(198), e.vy(294));
  e.run(2);
  e.up();
  EXPECT_FALSE(e.world.find(mid));
  EXPECT_FALSE(e.world.find(rid));
  auto* blk = static_cast<blockparent*>(e.at("block", 192, 288));
  ASSERT_NE(blk, nullptr);
  EXPECT_EQ(blk->sprout, 1);
  ASSERT_EQ(e.records().size(), 1u);
  EXPECT_EQ(e.records()[0]->sprout_obj, 1);
}

TEST(EditorCursor, ADragMovesTheThingAndItsRecordToTheDropCell) {
  EditorWorld e;
  e.pick_card(kBlock);
  e.click(e.vx(200), e.vy(300));
  e.pick_card(kBlock);
  const double depth = e.all("block")[0]->depth;
  e.pointer(e.vx(200), e.vy(300));
  e.down();
  e.pointer(e.vx(250), e.vy(270));
  e.run(3);
  e.up();
  pk::Instance* b = e.all("block")[0];
  EXPECT_EQ(b->x, 240);
  EXPECT_EQ(b->y, 256);
  EXPECT_EQ(b->depth, depth);
  EXPECT_EQ(e.records()[0]->x_pos, 240);
  EXPECT_EQ(e.records()[0]->y_pos, 256);
  EXPECT_FALSE(e.world.any(grid_selected::desc()));
}

TEST(EditorCursor, HiddenCardsStillTakePresses) {
  EditorWorld e(1);
  e.pick_card(0);
  EXPECT_EQ(e.cur()->item_add, "ICE");
}

}  // namespace
}  // namespace pelko::test
