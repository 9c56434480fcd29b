// The play/edit switch: both ways, its timeline, and what comes back.
#include <gtest/gtest.h>

#include "editor/pelko_editor.h"
#include "editor/toggle.h"
#include "editor_world.h"
#include "player/pelko.h"
#include "game/globals.h"
#include "game/sounds.h"

namespace pelko::test {
namespace {

constexpr int kBrick = 0, kBlock = 1;

TEST(PlayEditToggle, PlayThenEditBringsBackWhatPlayBrokeAndPutsTheMarkerAtThePlayer) {
  EditorWorld e;
  global.piedra = 5;  // a brick pays a stone once charges are on
  e.pick_card(kBlock);
  e.click(e.vx(200), e.vy(300));
  e.select(kBrick);
  e.click(e.vx(232), e.vy(300));
  ASSERT_EQ(e.records().size(), 2u);
  e.toggle();
  EXPECT_EQ(e.lm()->editor, 0);
  auto* p = e.world.first<::pelko::pelko>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(e.world.any(pelko_editor::desc()));
  EXPECT_TRUE(e.cur()->item_add.empty());
  // Play breaks both blocks and moves the player.
  for (const char* k : {"block", "ICE"})
    for (pk::Instance* b : e.all(k)) b->destroy();
  p->x = 300;
  p->y = 256;
  e.run(1);
  e.toggle();
  EXPECT_EQ(e.lm()->editor, 1);
  EXPECT_EQ(e.count("block"), 1);
  EXPECT_EQ(e.count("ICE"), 1);
  EXPECT_TRUE(e.at("block", 192, 288));
  EXPECT_TRUE(e.at("ICE", 224, 288));
  EXPECT_EQ(e.records().size(), 2u);
  pelko_editor* m = e.world.first<pelko_editor>();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(e.world.any(::pelko::pelko::desc()));
  EXPECT_EQ(m->x, 300);
}

// Every part the palette places comes back once per return to editing, at
// its own cell: nothing is lost and nothing doubles, however often it is played.
TEST(PlayEditToggle, EveryPlacedPartComesBackOnceAfterEachPlay) {
  struct Case {
    int card;
    const char* kind;
  };
  const Case cases[] = {{kBlock, "block"},      {kBrick, "ICE"},       {2, "spring"},
                        {7, "coin"},            {8, "block_rock"},     {9, "block_ice"}};
  EditorWorld e;
  global.piedra = global.acero = global.madera = 50;  // every charge can be paid
  for (size_t i = 0; i < std::size(cases); ++i) {
    e.select(cases[i].card);
    e.click(e.vx(200 + 32.0 * double(i)), e.vy(300));
  }
  ASSERT_EQ(e.records().size(), std::size(cases));
  auto at_cell = [&](const char* kind, size_t i) {
    int n = 0;
    for (pk::Instance* o : e.all(kind)) n += o->x == 192 + 32.0 * double(i) && o->y == 288;
    return n;
  };
  for (int round = 1; round <= 3; ++round) {
    e.toggle();
    e.toggle();
    ASSERT_EQ(e.lm()->editor, 1);
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(at_cell(cases[i].kind, i), 1) << cases[i].kind << " after play " << round;
    EXPECT_EQ(e.records().size(), std::size(cases));
  }
}

// Each enemy card, held down on one cell for a few frames, places one of its
// kind there (the beetle leaves its shell, a ghost is drawn about its
// middle), with one record; each play and return brings back just that one.
TEST(PlayEditToggle, EachEnemyCardPlacesOneOnTheCellAndItComesBackAfterEachPlay) {
  struct Case {
    int card;
    const char* kind;  // what stands on the cell
    double x, y;       // where, for a press at (200, 300)
  };
  const Case cases[] = {{3, "shell", 192, 286},      {4, "wispel", 192, 288},
                        {5, "rumbo_chase", 200, 296}, {6, "muncher", 192, 288},
                        {10, "pinchos", 192, 288}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EditorWorld e;
    global.smile = 50;  // the spikes cost three
    e.select(c.card);
    e.pointer(e.vx(200), e.vy(300));
    e.down();
    e.run(4);
    e.up();
    e.run(1);
    auto on_cell = [&] {
      int n = 0;
      for (pk::Instance* o : e.all(c.kind)) n += o->x == c.x && o->y == c.y;
      return n;
    };
    EXPECT_EQ(e.count(c.kind), 1);
    EXPECT_EQ(on_cell(), 1);
    ASSERT_EQ(e.records().size(), 1u);
    for (int round = 1; round <= 2; ++round) {
      e.toggle();
      e.toggle();
      ASSERT_EQ(e.lm()->editor, 1);
      EXPECT_EQ(e.count(c.kind), 1) << "after play " << round;
      EXPECT_EQ(on_cell(), 1) << "after play " << round;
      EXPECT_EQ(e.records().size(), 1u);
    }
  }
}

TEST(PlayEditToggle, ItsTimeline) {
  EditorWorld e;
  e.click(14, 8);  // frame 0 of the switch was the press
  creator_jugar_editar* b = play_button(e.world);
  EXPECT_NE(b->image_speed, 0);
  EXPECT_EQ(e.lm()->nopause, 1);
  e.run(24);  // the flip of eight pictures at 0.31 ends before frame 30
  EXPECT_EQ(b->image_speed, 0);
  EXPECT_EQ(e.lm()->editor, 0);
  EXPECT_EQ(b->moment, 1);
  e.run(10);
  EXPECT_EQ(e.lm()->nopause, 0);
}

TEST(PlayEditToggle, ASecondPressWhileSwitchingDoesNothing) {
  EditorWorld e;
  e.click(14, 8);
  e.run(5);
  e.click(14, 8);
  e.run(60);
  EXPECT_EQ(e.lm()->editor, 0);
  EXPECT_EQ(play_button(e.world)->moment, 1);
}

TEST(PlayEditToggle, DyingInATestPlayReturnsWithTheMarkerAtTheBodyAndLow) {
  const pk::KindDesc& dead = kind_for<deadpelko>("deadpelko");
  EditorWorld e;
  e.toggle();
  auto* p = e.world.first<::pelko::pelko>();
  ASSERT_NE(p, nullptr);
  // The death figure replaces the player and later asks for editing.
  const int body = e.world.create(dead, 280, 300)->id;
  p->destroy();
  play_button(e.world)->user(creator_jugar_editar::request_edit);
  e.run(40);
  EXPECT_EQ(e.lm()->editor, 1);
  pelko_editor* m = e.world.first<pelko_editor>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 280);
  EXPECT_EQ(m->y, e.world.camera.y + 136);
  EXPECT_EQ(m->direct, 1);
  EXPECT_FALSE(e.world.find(body));
}

// The jingles and alerts a test play may leave running (a death, a cleared
// course, a timed switch running out) stop when editing comes back; the
// editor's own music takes over.
TEST(PlayEditToggle, TheSoundsOfATestPlayStopOnTheWayBackToEditing) {
  EditorWorld e;
  e.toggle();
  const char* const left[] = {snd::death, snd::course_clear, snd::switch_alert};
  for (const char* s : left) {
    e.world.audio.play(s, 50, true);
    ASSERT_TRUE(e.world.audio.is_playing(s)) << s;
  }
  e.toggle();
  ASSERT_EQ(e.lm()->editor, 1);
  for (const char* s : left) EXPECT_FALSE(e.world.audio.is_playing(s)) << s;
  EXPECT_TRUE(e.world.audio.is_playing(play_button(e.world)->music_editor));
}

TEST(PlayEditToggle, ADragInProgressWhenPlayStartsIsDroppedWhereItStands) {
  EditorWorld e;
  e.pick_card(kBlock);
  e.click(e.vx(200), e.vy(300));
  e.pick_card(kBlock);
  e.pointer(e.vx(200), e.vy(300));
  e.down();
  e.pointer(e.vx(235), e.vy(301));
  e.run(2);
  // The death figure's request comes in while the button is held.
  play_button(e.world)->user(creator_jugar_editar::request_play);
  e.run(40);
  EXPECT_EQ(e.cur()->move, 0);
  EXPECT_EQ(e.cur()->object_move, 0);
  pk::Instance* b = e.all("block")[0];
  EXPECT_EQ(b->x, 235) << "no snapping";
  e.up();
  e.toggle();
  EXPECT_TRUE(e.at("block", 224, 288)) << "back at its cell";
}

// The beetle turns into its shell the moment it is made, also when its record
// makes it again after a play: the record follows that shell, so a shell
// dragged after any number of plays comes back where it was dropped.
TEST(PlayEditToggle, AShellDraggedAfterAPlayComesBackWhereItWasDropped) {
  constexpr int kBeetle = 3;
  EditorWorld e;
  e.select(kBeetle);
  e.click(e.vx(200), e.vy(300));
  e.pick_card(kBeetle);  // nothing in hand: a press drags
  ASSERT_TRUE(e.cur()->item_add.empty());
  ASSERT_EQ(e.count("shell"), 1);
  struct Drop {
    double from_x, from_y;  // a point on the shell
    double to_x, to_y;      // where the pointer lets go
    double cell_x, cell_y;  // the cell the shell is snapped to
  };
  const Drop drops[] = {{200, 296, 265, 300, 256, 288}, {264, 296, 330, 268, 320, 256}};
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.cell_x);
    e.toggle();
    e.toggle();
    ASSERT_EQ(e.lm()->editor, 1);
    ASSERT_EQ(e.count("shell"), 1);
    e.pointer(e.vx(d.from_x), e.vy(d.from_y));
    e.down();
    e.run(1);
    e.pointer(e.vx(d.to_x), e.vy(d.to_y));
    e.run(2);
    e.up();
    e.run(1);
    ASSERT_TRUE(e.at("shell", d.cell_x, d.cell_y)) << "dropped";
    ASSERT_EQ(e.records().size(), 1u);
    EXPECT_EQ(e.records()[0]->x_pos, d.cell_x);
    EXPECT_EQ(e.records()[0]->y_pos, d.cell_y);
    e.toggle();
    e.toggle();
    ASSERT_EQ(e.lm()->editor, 1);
    EXPECT_EQ(e.count("shell"), 1);
    EXPECT_TRUE(e.at("shell", d.cell_x, d.cell_y - 2)) << "made again where it was dropped";
    EXPECT_EQ(e.records().size(), 1u);
  }
}

// Whatever a test play leaves that no record stands for (a chaser's smile as
// it goes, resource drops, shots, swings, effects) goes with the return to
// editing, even when it is made the frame before the layout is reset; what
// the records make comes back once, and leaves nothing of its own.
TEST(PlayEditToggle, WhatAPlayLeftGoesWithTheReturnToEditing) {
  const char* const left[] = {"smile",     "piedra", "acero",      "lena",   "PICO",
                              "hacha",     "smoke",  "spinsmoke",  "score",  "enemy_dead",
                              "shard",     "blockcoin", "sparkles_coin", "explosion"};
  constexpr int kChaser = 5;
  EditorWorld e;
  e.select(kChaser);
  e.click(e.vx(200), e.vy(300));
  ASSERT_EQ(e.count("rumbo_chase"), 1);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    e.toggle();
    ASSERT_EQ(e.lm()->editor, 0);
    e.click(14, 8);  // back to editing: the reset comes 30 frames after the press
    e.run(25);
    std::vector<int> made;
    for (const char* k : left) {
      const pk::KindDesc* d = pk::KindRegistry::get().by_name(k);
      ASSERT_NE(d, nullptr) << k;
      pk::Instance* i = e.world.create(*d, 400, 200);
      ASSERT_NE(i, nullptr) << k;
      made.push_back(i->id);
    }
    e.run(1);
    for (size_t n = 0; n < made.size(); ++n)
      ASSERT_TRUE(e.world.find_any(made[n])) << left[n] << " lasts until the reset";
    e.run(20);
    ASSERT_EQ(e.lm()->editor, 1);
    for (const char* k : left) EXPECT_EQ(e.count(k), 0) << k;
    EXPECT_EQ(e.count("rumbo_chase"), 1);
    EXPECT_EQ(e.records().size(), 1u);
  }
}

}  // namespace
}  // namespace pelko::test
