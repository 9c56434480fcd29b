// `--edit NAME`: the editor opens with a level file loaded as its own loader
// loads one.
#include <gtest/gtest.h>

#include "editor/bg_selection.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "editor/pelko_editor.h"
#include "editor/toggle.h"
#include "editor_world.h"
#include "game/globals.h"
#include "storage/level_file.h"
#include "terrain/blockparent.h"

namespace pelko::test {
namespace {

// The level the first test writes and loads. Its values come back in the expectations: width 4800,
// time 250, marker at (96, 304). The block's sprout must reach the instance itself, while door_x
// and g_obj_apilar on the rock block are looked for in its record.
LevelDoc ghost_level() {
  LevelDoc d;
  d.settings.fondo = "bg_ghost_house";
  d.settings.cronometro = 250;
  d.settings.jugador_x = 96;
  d.settings.jugador_y = 304;
  d.settings.modo_noche = 0;
  d.settings.level_size = 4800;
  d.ground = {{0, 400, 0}, {16, 400, 0}};
  PlacedObject b;
  b.obj = "obj_block";
  b.x_pos = 160;
  b.y_pos = 320;
  b.sprout_obj = 1;
  PlacedObject keep;
  keep.obj = "obj_block_rock";
  keep.x_pos = 192;
  keep.y_pos = 320;
  keep.door_x = 7;
  keep.g_obj_apilar = "obj_coin";
  d.objects = {b, keep};
  return d;
}

TEST(EditLoad, TheNamedLevelOpensInTheEditor) {
  EditorWorld e(20, [](EditorWorld& w) {
    // Runs before the scene starts, so the file is there when the editor looks for it. A failed
    // write leaves only this lambda, and the name then stays unset.
    ASSERT_TRUE(write_level((w.dir / "ghost.sav").string(), ghost_level()));
    global.edit_load_name = "ghost.sav";
  });
  e.run(2);
  EXPECT_TRUE(global.edit_load_name.empty());
  EXPECT_EQ(e.world.scene_width, 4800);
  EXPECT_EQ(e.world.backgrounds[0].picture, "bg_ghost_house");
  EXPECT_EQ(e.lm()->leveltime, 250);
  EXPECT_EQ(e.lm()->levelmusic, "music_ghost");
  EXPECT_EQ(play_button(e.world)->music_editor, "editor_ghost");
  EXPECT_EQ(e.world.first<grid>()->light, 1) << "the ghost house is dark";
  for (card_item* c : e.world.all<card_item>())
    if (c->obj == "ground") {
      EXPECT_EQ(c->obj_draw, 12);
    }
  pelko_editor* m = e.world.first<pelko_editor>();
  EXPECT_EQ(m->x, 96);
  EXPECT_EQ(m->y, 304);
  EXPECT_EQ(e.count("ground"), 2);
  // Four things were loaded but only two records exist: ground tiles get none.
  ASSERT_EQ(e.records().size(), 2u);
  auto* blk = e.at("block", 160, 320);
  // Must stop the test on null, since the next line reads through the pointer.
  ASSERT_NE(blk, nullptr);
  EXPECT_EQ(static_cast<blockparent*>(blk)->sprout, 1);
  // What a record keeps but does not apply survives a test play.
  e.toggle();
  e.toggle();
  for (restart_edition* r : e.records())
    if (r->obj == "obj_block_rock") {
      EXPECT_EQ(r->door_x, 7);
      EXPECT_EQ(r->g_obj_apilar, "obj_coin");
    }
}

TEST(EditLoad, AMissingLevelLeavesAnEmptyEditor) {
  // Nothing is written to the new folder, so the name matches no file.
  EditorWorld e(20, [](EditorWorld&) { global.edit_load_name = "nothing.sav"; });
  EXPECT_TRUE(e.records().empty());
  EXPECT_EQ(e.world.backgrounds[0].picture, "bg_ground");
}

}  // namespace
}  // namespace pelko::test
