// A saved level played through the real play scene with scripted keys: the
// player jumps onto a ghost, walks into a beetle's shell and kicks it, then
// walks on into a pit, and the level starts over.
#include <gtest/gtest.h>

#include <string>

#include "entities/enemy_dead.h"
#include "entities/holdparent.h"
#include "entities/wispel.h"
#include "player/deadpelko.h"
#include "player/pelko.h"
#include "support/replay.h"
#include "support/test_world.h"

namespace pelko {
namespace {

// A floor 60 cells long with its top at y 336 and a pit three cells wide at
// x 480; a ghost on the floor at x 136 and a beetle at x 256; the player
// starts at x 48.
std::string pit_level() {
  std::string ground, objects;
  for (int cx = 0; cx < 60; ++cx) {
    if (cx >= 30 && cx <= 32) continue;
    for (int cy : {336, 352, 368}) {
      if (!ground.empty()) ground += ",";
      ground += "{\"subimagen\":" + std::string(cy == 336 ? "2" : "49") +
                ",\"x_pos\":" + std::to_string(cx * 16) + ",\"y_pos\":" + std::to_string(cy) + "}";
    }
  }
  auto object = [](const char* obj, int x, int y) {
    return std::string("{\"big_obj\":0,\"direct_plat\":0,\"door_x\":0,\"door_y\":0,\"g_apilar\":0,"
                       "\"g_obj_apilar\":\"\",\"g_obj_apilar_wings\":0,\"obj\":\"") +
           obj + "\",\"sprout_obj\":-1,\"wings_obj\":0,\"x_pos\":" + std::to_string(x) +
           ",\"y_pos\":" + std::to_string(y) + "}";
  };
  objects = object("obj_wispel", 136, 328) + "," + object("obj_korrapod", 256, 320);
  return "{\"CONFIGURACION\":[{\"apariencia\":2,\"cronometro\":300,\"fondo\":\"bg_ground\","
         "\"jugador_x\":48,\"jugador_y\":304,\"level_size\":960,\"modo_noche\":0}],"
         "\"NIVEL\":[" +
         objects + "],\"SUELO\":[" + ground + "]}";
}

struct Expect {
  int frame;
  int ghosts, shells, sliding;
  bool player, fallen;
};

TEST(EnemyReplay, StompKickAndAFallInASavedLevel) {
  test::TestWorld t;
  test::SavedLevelFolder level("pelko_enemy_replay", "pit.sav");
  level.write_text(pit_level());
  t.world.start("rm_guardabot_play");

  const int right = int(global.derecha), jump = int(global.saltar);
  test::KeyScript script({
      {100, right, true},  // walk right
      {140, jump, true},   // jump onto the ghost
      {144, jump, false},
  });
  const Expect expect[] = {
      // frame, ghosts, shells, sliding, player, fallen
      {130, 1, 1, 0, true, false},  // both stand in the way
      {200, 0, 1, 0, true, false},  // the ghost is stomped
      {260, 0, 0, 1, true, false},  // the shell is kicked away
      {450, 0, 0, 0, false, true},  // the player is down the pit
      {700, 1, 1, 0, true, false},  // the level has started over
  };

  bool bounced = false;
  for (const Expect& e : expect) {
    script.run_to(t, e.frame, [&](int frame) {
      if (pelko* p = t.world.first<pelko>(); p && frame > 150 && frame < 200 && p->vspeed < -3)
        bounced = true;
    });
    SCOPED_TRACE(e.frame);
    EXPECT_EQ(t.world.count(wispel::desc()), e.ghosts);
    EXPECT_EQ(t.world.count(shell::desc()), e.shells);
    EXPECT_EQ(t.world.count(shell_held::desc()), e.sliding);
    EXPECT_EQ(t.world.first<pelko>() != nullptr, e.player);
    EXPECT_EQ(t.world.first<deadpelko_fall>() != nullptr, e.fallen);
    if (e.sliding) {
      const shell_held* s = t.world.first<shell_held>();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->hspeed, 3.8);
    }
  }
  EXPECT_TRUE(bounced) << "the stomp bounced him off the ghost";
}

}  // namespace
}  // namespace pelko
