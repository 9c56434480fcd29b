// The level music: when it starts, what stops it, the switch song.
#include <gtest/gtest.h>

#include "level/level_scenes.h"
#include "game/sounds.h"
#include "game/globals.h"
#include "stand_ins.h"

namespace pelko::test {
namespace {

void ground_music(levelmanager& m) { m.levelmusic = "music_ground"; }

TEST(LevelMusic, StartsTwoFramesInOnlyWhenPlayed) {
  struct Case {
    double editor, switchon;
    bool plays;
  } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
  for (const Case& c : cases) {
    LevelScene s(true, 200, 300, 2000, 600, [c](levelmanager& m) {
      ground_music(m);
      m.editor = c.editor;
      m.switchon = c.switchon;
    });
    s.add_sound("music_ground", 4);
    s.run(1);
    EXPECT_FALSE(s.w().audio.is_playing("music_ground"));
    s.run(1);
    EXPECT_EQ(s.w().audio.is_playing("music_ground"), c.plays)
        << "editor " << c.editor << " switch " << c.switchon;
  }
}

TEST(LevelMusic, SceneStartStopsADifferentTrackAndKeepsTheSame) {
  for (bool same : {true, false}) {
    LevelScene s(true, 200, 300, 2000, 600, ground_music, "rm_test",
                 [same] { global.levelmusic = same ? "music_ground" : "music_castle"; });
    EXPECT_EQ(global.levelmusic, "music_ground");
  }
  // The old track really stops.
  LevelScene s(true);
  s.add_sound("music_castle", 4);
  s.w().audio.play("music_castle", 99, true);
  global.levelmusic = "music_castle";
  pk::SceneDef next;
  next.name = "rm_next";
  next.instances.push_back({"levelmanager", 0, 0});
  next.code = [](pk::World& w) { ground_music(*w.first<levelmanager>()); };
  s.w().add_scene(next);
  s.w().goto_scene("rm_next");
  s.run(1);
  EXPECT_FALSE(s.w().audio.is_playing("music_castle"));
  EXPECT_EQ(global.levelmusic, "music_ground");
}

// A loaded level sets its music after scene start; the track of the level
// before must not go on under it, and the game remembers the new one.
TEST(LevelMusic, MusicChosenAfterSceneStartReplacesTheOldTrack) {
  LevelScene s(true);
  s.add_sound("music_castle", 4);
  s.add_sound("music_ground", 4);
  ASSERT_EQ(global.levelmusic, "");
  s.w().audio.play("music_castle", 99, true);  // left from the last level
  global.levelmusic = "music_castle";
  s.lm->levelmusic = "music_ground";  // as the level's loader does
  s.run(2);
  EXPECT_FALSE(s.w().audio.is_playing("music_castle"));
  EXPECT_TRUE(s.w().audio.is_playing("music_ground"));
  EXPECT_EQ(global.levelmusic, "music_ground");
}

TEST(LevelMusic, StopAllAndTheSwitchSong) {
  LevelScene s(true, 200, 300, 2000, 600, ground_music);
  for (const char* n : {"music_ground", "snd_switchsong", "snd_luster"}) s.add_sound(n, 4);
  s.run(2);
  ASSERT_TRUE(s.w().audio.is_playing("music_ground"));
  s.w().audio.play("snd_luster", 99, true);
  s.lm->user(1);  // the switch: its song, the star music stops, the level music next frame
  EXPECT_TRUE(s.w().audio.is_playing("snd_switchsong"));
  EXPECT_FALSE(s.w().audio.is_playing("snd_luster"));
  s.run(1);
  EXPECT_FALSE(s.w().audio.is_playing("music_ground"));
  s.lm->on_timer(10);  // the switch ends: its song stops, the level music returns
  EXPECT_FALSE(s.w().audio.is_playing("snd_switchsong"));
  s.run(2);
  EXPECT_TRUE(s.w().audio.is_playing("music_ground"));
  s.lm->user(3);
  for (const char* n : {"music_ground", "snd_switchsong", "snd_luster"})
    EXPECT_FALSE(s.w().audio.is_playing(n)) << n;
}

// Every sound the level runtime plays or stops is one of the game's, under the
// name the other kinds use for it (the death figures stop the run-meter sound
// by its name too).
TEST(LevelSounds, EveryNameIsAShippedSound) {
  struct Case {
    const char* used;
    const char* name;
  } cases[] = {
      {snd::pmeter, "snd_p_meter"},
      {snd::switch_alert, "snd_switch_alert"},
      {snd::hurryup, "snd_hurryup"},
      {snd::switchsong, "snd_switchsong"},
      {snd::luster, "snd_luster"},
      {snd::step_on_enemy, "snd_step_on_enemy"},
      {snd::kick_ladder[0], "snd_kick"},
      {snd::kick_ladder[1], "snd_kick2"},
      {snd::kick_ladder[2], "snd_kick3"},
      {snd::kick_ladder[3], "snd_kick4"},
      {snd::kick_ladder[4], "snd_kick5"},
      {snd::kick_ladder[5], "snd_kick6"},
      {snd::kick_ladder[6], "snd_kick7"},
      {"music_ground", "music_ground"},
  };
  shared_assets();
  for (const Case& c : cases) {
    EXPECT_STREQ(c.used, c.name);
    const pk::Sound* s = shared_sounds().find(c.used);
    ASSERT_NE(s, nullptr) << c.used;
    EXPECT_GT(s->seconds(), 0.03) << c.used;
  }
}

TEST(LevelScenes, TheEditorSceneStartsEditingWithItsTimeAndMusic) {
  struct Case {
    const char* scene;
    double editor, leveltime;
    const char* music;
  } cases[] = {{"rm_editor", 1, 300, "music_ground"}, {"rm_guardabot_play", 0, 0, ""}};
  for (const Case& c : cases) {
    TestWorld tw;
    pk::SceneDef s;
    bool own_ran = false;
    s.code = [&own_ran](pk::World&) { own_ran = true; };
    s.name = c.scene;
    add_level_manager(s);
    tw.world.add_scene(s);
    tw.world.start(c.scene);
    levelmanager* m = tw.world.first<levelmanager>();
    ASSERT_NE(m, nullptr) << c.scene;
    EXPECT_EQ(m->editor, c.editor) << c.scene;
    EXPECT_EQ(m->leveltime, c.leveltime) << c.scene;
    EXPECT_EQ(m->levelmusic, c.music) << c.scene;
    EXPECT_TRUE(own_ran) << "the scene's own code still runs";
    EXPECT_EQ(tw.world.camera.follow, m->id);
  }
}

TEST(StateDump, ListsEveryFieldOfTheManager) {
  LevelScene s(true);
  s.run(1);
  nlohmann::json d = s.w().dump();
  bool found = false;
  for (const auto& i : d["instances"])
    if (i["kind"] == "levelmanager") {
      found = true;
      for (const char* f : {"editor", "leveltime", "levelmusic", "nopause", "barrier", "pmeter",
                            "slowdown", "switchon", "pwarning", "canpause", "follow"})
        EXPECT_TRUE(i["fields"].contains(f)) << f;
    }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace pelko::test
