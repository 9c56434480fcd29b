// Undo and redo of every editing action, also across play/edit switches.
#include <gtest/gtest.h>

#include "entities/mushrooM1.h"

#include <functional>
#include <sstream>

#include "editor/pelko_editor.h"
#include "editor_world.h"
#include "game/globals.h"
#include "terrain/ground.h"

namespace pelko::test {
namespace {

// The level as a save would keep it: records, ground, theme and marker.
std::string layout(const EditorWorld& e, bool marker = true) {
  std::vector<std::string> items;
  for (restart_edition* r : e.records()) {
    std::ostringstream s;
    // With sprout_obj in the text, two layouts with the same cells but different block contents
    // compare unequal.
    s << r->obj << '@' << r->x_pos << ',' << r->y_pos << ':' << r->sprout_obj;
    items.push_back(s.str());
  }
  // Asleep tiles too (far from the camera): a save wakes every tile.
  for (pk::Instance* g : e.world.created_since(0)) {
    if (!g->is<ground>()) continue;
    std::ostringstream s;
    s << "ground@" << g->x << ',' << g->y;
    items.push_back(s.str());
  }
  // Sorted so that the order of creation does not matter: a part made again by an undo gives the
  // same text as the first one.
  std::sort(items.begin(), items.end());
  std::ostringstream out;
  for (const std::string& i : items) out << i << ' ';
  out << e.world.backgrounds[0].picture;
  if (const pelko_editor* m = e.world.first<pelko_editor>(); m && marker) out << " marker@" << m->x << ',' << m->y;
  return out.str();
}

// Modifiers and key go down in one frame and are all released before the next, so every call is a
// fresh press and two calls in a row count as two.
void ctrl(EditorWorld& e, int key, bool shift = false) {
  e.input.raw_key(pk::vk::control, true);
  if (shift) e.input.raw_key(pk::vk::shift, true);
  e.input.raw_key(key, true);
  e.run(1);
  e.input.raw_key(key, false);
  e.input.raw_key(pk::vk::control, false);
  if (shift) e.input.raw_key(pk::vk::shift, false);
  e.run(1);
}

// Leaves slot 1 in hand; call deselect before an action that has to drag.
void place_block(EditorWorld& e, double x, double y) {
  e.select(1);
  e.click(e.vx(x), e.vy(y));
}

void deselect(EditorWorld& e) {
  // Pressing the held card puts it down, so the cursor is first brought to slot 1, whatever it
  // holds. An empty cursor skips this, since a press would take the card.
  if (!e.cur()->item_add.empty()) e.select(1), e.pick_card(1);
  while (!e.cur()->item_add.empty()) e.pick_card(1);
}

// `setup` runs before the first layout is taken. `act` must change the layout and add exactly one
// step to the history.
struct Case {
  const char* name;
  std::function<void(EditorWorld&)> setup, act;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> c = {
      {"placement", [](EditorWorld&) {}, [](EditorWorld& e) { place_block(e, 200, 300); }},
      {"painted stroke", [](EditorWorld&) {},
       [](EditorWorld& e) {
         // The button stays down over three points 16 pixels apart, so the whole stroke has to
         // undo as one step.
         e.select(1);
         e.pointer(e.vx(200), e.vy(300));
         e.down();
         for (double x : {216.0, 232.0}) {
           e.pointer(e.vx(x), e.vy(300));
           e.run(1);
         }
         e.up();
       }},
      {"ground", [](EditorWorld&) {},
       [](EditorWorld& e) {
         e.select(11);
         e.click(e.vx(200), e.vy(300));
       }},
      {"erase stroke",
       [](EditorWorld& e) {
         place_block(e, 200, 300);
         place_block(e, 216, 300);
       },
       [](EditorWorld& e) {
         e.click(358 + 8, 126 + 12);
         e.run(21);
         // One held press passes over both blocks, from 200 to 218, so erasing them must also be a
         // single step.
         e.pointer(e.vx(200), e.vy(300));
         e.down();
         e.pointer(e.vx(218), e.vy(300));
         e.run(2);
         e.up();
         e.click(358 + 8, 126 + 12);
       }},
      {"drag and drop", [](EditorWorld& e) { place_block(e, 200, 300); },
       [](EditorWorld& e) {
         // The setup leaves a card in hand, and a press would then place a block instead of
         // dragging one.
         deselect(e);
         e.pointer(e.vx(200), e.vy(300));
         e.down();
         e.pointer(e.vx(260), e.vy(280));
         e.run(2);
         e.up();
       }},
      {"drop into a block",
       [](EditorWorld& e) {
         place_block(e, 200, 300);
         // Put straight into the scene with its record at (256, 288). The act grabs it 4 pixels
         // inside that corner and lets go over the block at (192, 288).
         e.placed(mushrooM1::desc(), 256, 288);
       },
       [](EditorWorld& e) {
         deselect(e);
         e.pointer(e.vx(260), e.vy(292));
         e.down();
         e.pointer(e.vx(200), e.vy(294));
         e.run(2);
         e.up();
       }},
      {"marker drag", [](EditorWorld&) {},
       [](EditorWorld& e) {
         pelko_editor* m = e.world.first<pelko_editor>();
         e.pointer(e.vx(m->x), e.vy(m->y + 20));
         e.down();
         e.pointer(e.vx(m->x + 50), e.vy(m->y));
         e.run(2);
         e.up();
       }},
      {"theme choice", [](EditorWorld&) {},
       [](EditorWorld& e) {
         e.click(3 + 20, 70 + 15);
         e.click(35 + 10, 57 + 24 * 4 + 8);  // snow
         // The chooser stays marked open for 15 frames after a pick; this runs past them.
         e.run(16);
       }},
  };
  return c;
}

TEST(Undo, EveryActionGoesBackAndComesAgain) {
  for (const Case& c : cases()) {
    EditorWorld e;
    global.piedra = 50;
    c.setup(e);
    e.run(2);
    const std::string before = layout(e);
    // Counted after the setup, whose own steps stay below: two blocks placed there give 2, and the
    // act must make it 3.
    const size_t depth = e.em()->history.undo_depth();
    c.act(e);
    e.run(2);
    const std::string after = layout(e);
    ASSERT_NE(before, after) << c.name;
    EXPECT_EQ(e.em()->history.undo_depth(), depth + 1) << c.name << ": one step";
    ctrl(e, 'Z');
    EXPECT_EQ(layout(e), before) << c.name << " undone";
    EXPECT_EQ(e.em()->history.redo_depth(), 1u) << c.name;
    ctrl(e, 'Y');
    EXPECT_EQ(layout(e), after) << c.name << " redone";
    // Undone once more so that the shifted shortcut has a step to redo.
    ctrl(e, 'Z');
    ctrl(e, 'Z', true);  // Ctrl+Shift+Z redoes too
    EXPECT_EQ(layout(e), after) << c.name << " redone with shift";
  }
}

// (A test play moves the marker to where the player ends, so the marker is
// left out here.)
TEST(Undo, TheHistoryHoldsAcrossPlayAndEdit) {
  for (const Case& c : cases()) {
    // Matches the name in the list above, so change both together.
    if (std::string(c.name) == "marker drag") continue;
    EditorWorld e;
    global.piedra = 50;
    c.setup(e);
    e.run(2);
    const std::string before = layout(e, false);
    c.act(e);
    e.run(2);
    const std::string after = layout(e, false);
    // Each pair of switches plays and comes back, which makes the parts again from their records.
    // Undo and redo must therefore work on parts other than those the action first touched.
    e.toggle();
    e.toggle();
    EXPECT_EQ(layout(e, false), after) << c.name << " after a test play";
    ctrl(e, 'Z');
    EXPECT_EQ(layout(e, false), before) << c.name << " undone after a test play";
    e.toggle();
    e.toggle();
    ctrl(e, 'Y');
    EXPECT_EQ(layout(e, false), after) << c.name << " redone after another";
  }
}

TEST(Undo, TheButtonsDoTheSameAndTheDepthsShowInTheDump) {
  EditorWorld e;
  place_block(e, 200, 300);
  place_block(e, 232, 300);
  // Two placements with one undone leave one step on each side, the depths expected below.
  e.click(5 + 10, 150 + 10);  // undo
  EXPECT_EQ(e.count("block"), 1);
  nlohmann::json d = e.world.dump();
  bool seen = false;
  for (const auto& i : d["instances"])
    if (i["kind"] == "editormanager") {
      EXPECT_EQ(i["fields"]["undo_depth"], 1);
      EXPECT_EQ(i["fields"]["redo_depth"], 1);
      seen = true;
    }
  // Without this the test would pass even if the dump held no editormanager.
  EXPECT_TRUE(seen);
  e.click(31 + 10, 150 + 10);  // redo
  EXPECT_EQ(e.count("block"), 2);
}

TEST(Undo, KeepsAtLeastTwoHundredSteps) {
  EditorWorld e;
  e.select(1);
  // Fills rows of 20 cells, 16 pixels apart, so no two clicks share a cell: i = 0 is (400, 8), i =
  // 20 is (400, 24) and i = 209 is (544, 168).
  for (int i = 0; i < 210; ++i) e.click(e.vx(400 + 16.0 * (i % 20)), e.vy(16 * (i / 20) + 8 - 216 + 216));
  ASSERT_EQ(e.count("block"), 210);
  // Goes past 200 on purpose: a history cut at 200 steps would leave 10 blocks, not 5.
  for (int i = 0; i < 205; ++i) ctrl(e, 'Z');
  EXPECT_EQ(e.count("block"), 5);
}

}  // namespace
}  // namespace pelko::test
