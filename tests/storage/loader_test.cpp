/*
 * Exercises the way from a stored level to living objects in three layers. The contents tables
 * turn a number into a picture and a kind; a restart_edition record makes the object it names and
 * links itself to it; load_guardabot reads the file named by the globals, applies its settings and
 * creates the records at scene start. LoaderWorld joins these by writing a file, pointing global
 * at it and starting a scene, so the file is loaded by the time its constructor returns. The
 * values in global outlive a scene restart, which some tests use to change the file name or
 * checkpoint.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/restart_edition.h"
#include "game/restorable.h"
#include "engine/files.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "game/contents.h"
#include "storage/cell_bound.h"
#include "storage/level_file.h"
#include "storage/load_guardabot.h"
#include "support/test_world.h"
#include "terrain/blockparent.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// A placeable test kind, stored as "obj_test_crate".
class test_crate : public pk::Instance, public restorable {
  PK_KIND(test_crate, pk::Instance)
};
PK_DEFINE_KIND(test_crate)

// A kind that cannot pay its charge: it removes itself at once.
class test_broke : public pk::Instance {
  PK_KIND(test_broke, pk::Instance)

 public:
  // Removing itself during creation means the record that asked for it is left with no object, so
  // its id_obj stays 0.
  void on_create() override { destroy(); }
};
PK_DEFINE_KIND(test_broke)

void register_test_kinds() {
  auto& r = pk::KindRegistry::get();
  // The text is the name level records use: "obj_test_crate" makes a crate, while "test_crate",
  // the kind's own name, makes nothing.
  r.add(test_crate::desc(), "obj_test_crate");
  r.add(test_broke::desc(), "obj_test_broke");
}

TEST(Contents, CodesPicturesAndKinds) {
  test::TestWorld registers_the_kinds;  // the table is the kinds' contents traits
  // back and kind are what the picture converts to, which is not a plain inverse: code -39 gives
  // the leaf, but the leaf goes back to 3 and "cap".
  struct Row {
    double code;
    const char* picture;
    double back;
    const char* kind;
  };
  const Row rows[] = {
      {1, pic::mushroom, 1, "mushrooM1"},
      {2, pic::fireflower, 2, "fireflower"},
      {3, pic::cap, 3, "cap"},
      {-39, pic::leaf, 3, "cap"},
      {-18, pic::one_up, -18, "1up"},
      {-21, pic::star, -21, "star"},
      {-23, pic::spring, -23, "spring"},
      {-34, pic::korrapod, -34, "korrapod"},
      {-60, pic::wispel, -60, "wispel"},
      {-61, pic::muncher, -61, "muncher"},
      {-62, pic::rumbo_chase, -62, "rumbo_chase"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(code_to_picture(r.code), r.picture);
    EXPECT_EQ(picture_to_code(r.picture), r.back);
    EXPECT_EQ(picture_to_kind(r.picture), r.kind);
  }
  // Codes are reals compared with the game's tolerance.
  EXPECT_EQ(code_to_picture(1.000001), pic::mushroom);
  EXPECT_EQ(code_to_picture(-62.000004), pic::rumbo_chase);
  // An error of 0.000004 still matches while 0.001 does not, so the tolerance lies between the
  // two.
  EXPECT_EQ(code_to_picture(1.001), "");
  EXPECT_EQ(code_to_picture(0), "");
  EXPECT_EQ(code_to_picture(-1), "");
  EXPECT_EQ(code_to_picture(99), "");
  EXPECT_EQ(picture_to_code(pic::rotten), -18);
  EXPECT_EQ(picture_to_kind(pic::rotten), "1up");
  // An unknown picture converts to -1, a code that itself has no picture, so the result cannot
  // turn into some other item.
  EXPECT_EQ(picture_to_code("spr_block"), -1);
  EXPECT_EQ(picture_to_kind(""), "");
}

TEST(Contents, APictureWhoseKindIsNotInTheGameCreatesNothing) {
  test::TestWorld t;
  t.empty_scene();
  EXPECT_EQ(picture_to_instance(t.world, 0, 0, "spr_nothing"), nullptr);
  if (!pk::KindRegistry::get().by_name("korrapod")) {
    EXPECT_EQ(picture_to_instance(t.world, 0, 0, pic::korrapod), nullptr);
  }
}

TEST(RestoreRecord, CreatesItsKindAndLinksBoth) {
  test::TestWorld t;
  register_test_kinds();
  t.empty_scene();
  auto* r = t.world.create<restart_edition>(32, 48);
  r->obj = "obj_test_crate";
  r->x_pos = 32;
  r->y_pos = 48;
  r->wings_obj = 1;
  // can_create is the request: the next frame acts on it and clears it, so the record's other
  // fields must be set before that frame.
  r->can_create = 1;
  t.run(1);
  EXPECT_EQ(r->can_create, 0);
  auto* c = t.world.find_as<test_crate>(r->id_obj);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(double(c->x), 32);
  EXPECT_EQ(double(c->y), 48);
  EXPECT_EQ(c->obj_generador, r->id);
  EXPECT_EQ(c->wings, 1);
  t.run(3);
  EXPECT_EQ(t.world.count(test_crate::desc()), 1) << "made once, not every frame";
}

TEST(RestoreRecord, IdleWhenItsKindIsEmptyUnknownOrCannotBeMade) {
  test::TestWorld t;
  register_test_kinds();
  t.empty_scene();
  int before = t.world.instance_count();
  // Three ways to get nothing: no name, a name no kind has, and a kind that is gone as soon as it
  // is created. The flag is cleared in each case, so the record does not try again every frame.
  for (const char* obj : {"", "obj_dragon", "obj_test_broke"}) {
    SCOPED_TRACE(obj);
    auto* r = t.world.create<restart_edition>(0, 0);
    r->obj = obj;
    r->id_obj = 0;
    r->can_create = 1;
    t.run(1);
    EXPECT_EQ(r->can_create, 0);
    EXPECT_EQ(r->id_obj, 0);
  }
  EXPECT_EQ(t.world.instance_count(), before + 3) << "only the three records remain";
}

TEST(RestoreRecord, OnlyStoredIdentifiersMakeAnything) {
  test::TestWorld t;
  register_test_kinds();
  t.empty_scene();
  // Kind names of the game's controllers are no stored identifiers: a level
  // file naming them must not make a second manager, loader or player.
  for (const char* obj : {"levelmanager", "load_guardabot", "pelko", "persistent",
                          "restart_edition", "test_crate", "ground"}) {
    SCOPED_TRACE(obj);
    int before = t.world.instance_count();
    auto* r = t.world.create<restart_edition>(0, 0);
    r->obj = obj;
    r->can_create = 1;
    t.run(1);
    EXPECT_EQ(r->id_obj, 0);
    EXPECT_EQ(t.world.instance_count(), before + 1) << "only the record itself";
  }
}

// Builds a play scene around one level file. The TestWorld base comes first, then the folder, the
// file and the globals, and world.start() last, because the loader reads the file as the scene
// starts. A document given instead of bytes is turned into text with the closing zero byte added.
struct LoaderWorld : test::TestWorld {
  fs::path dir;
  explicit LoaderWorld(const LevelDoc& doc) : LoaderWorld(level_to_json(doc).dump() + '\0') {}
  // A level file of exactly these bytes.
  explicit LoaderWorld(const std::string& bytes) {
    register_test_kinds();
    dir = fs::temp_directory_path() /
          ("pelko_loader_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    global.directorio = dir.string() + "/";
    global.levelguardabot = "mine.sav";
    {
      // The inner block closes the stream, so the bytes are written out before the scene starts.
      std::ofstream f(global.directorio + "mine.sav", std::ios::binary);
      f << bytes;
    }
    pk::SceneDef s;
    s.name = "rm_loader_test";
    s.width = 3000;
    s.height = 400;
    // The manager and the player are created before the loader, since it changes both while the
    // scene is starting. restart_scene() goes through this code again.
    s.code = [](pk::World& w) {
      w.create<levelmanager>(0, 0);
      w.create<pelko>(100, 100);
      w.create<load_guardabot>(0, 0);
    };
    world.add_scene(s);
    world.start("rm_loader_test");
  }
  ~LoaderWorld() { fs::remove_all(dir); }
};

// The values differ from the scene's own width of 3000 and player at 100, 100, so each applied
// setting can be seen. The crates stand 16 apart, in neighbouring cells.
LevelDoc small_level() {
  LevelDoc d;
  d.settings.fondo = "bg_castle";
  d.settings.cronometro = 250;
  d.settings.jugador_x = 48;
  d.settings.jugador_y = 160;
  d.settings.modo_noche = 1;
  d.settings.level_size = 6400;
  d.settings.apariencia = 1;
  PlacedObject a;
  a.obj = "obj_test_crate";
  a.x_pos = 64;
  a.y_pos = 128;
  PlacedObject b = a;
  b.x_pos = 80;
  d.objects = {a, b};
  return d;
}

// No frame is run here: the settings and the two records must be in place as soon as the scene has
// started, before the records make their crates.
TEST(PlayLoader, AppliesTheSettingsAtSceneStart) {
  LoaderWorld t(small_level());
  EXPECT_EQ(global.apariencia, 1);
  EXPECT_EQ(global.modo_noche, 1);
  EXPECT_EQ(global.timer, 250);
  EXPECT_EQ(t.world.scene_width, 6400);
  pelko* p = t.world.first<pelko>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(double(p->x), 48);
  EXPECT_EQ(double(p->y), 160);
  levelmanager* lm = t.world.first<levelmanager>();
  ASSERT_NE(lm, nullptr);
  EXPECT_EQ(lm->levelmusic, "music_castle");
  EXPECT_EQ(lm->alarm[2], 50);
  EXPECT_EQ(t.world.count(restart_edition::desc()), 2);
}

TEST(PlayLoader, CheckpointInThisSceneWinsOverTheStartPoint) {
  global = Globals{};
  LevelDoc d = small_level();
  // The loader world resets the globals, so set the checkpoint through a
  // scene of our own after construction: the scene name is known.
  LoaderWorld t(d);
  // The name has to equal that of the running scene for the checkpoint to count; the file's start
  // point of 48, 160 is then passed over.
  global.checkpointroom = "rm_loader_test";
  global.checkpoint_x = 500;
  global.checkpoint_y = 200;
  t.world.restart_scene();
  t.run(1);
  pelko* p = t.world.first<pelko>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(double(p->x), 500);
  // The player is put 16 above the checkpoint: 200 becomes 184.
  EXPECT_EQ(double(p->y), 184);
}

// The waits add up from scene start to frames 1, 5, 30, 49 and 50. The records make their objects
// in frame 1, so they can be gone by 30 without taking the objects along, and the loader leaves at
// 50.
TEST(PlayLoader, RecordsMakeTheLevelThenGoAndTheLoaderEnds) {
  LoaderWorld t(small_level());
  t.run(1);
  EXPECT_EQ(t.world.count(test_crate::desc()), 2);
  EXPECT_EQ(global.inicio, 0);
  t.run(4);
  EXPECT_EQ(global.inicio, 1) << "charges from 5 frames after creation";
  t.run(25);
  EXPECT_EQ(t.world.count(restart_edition::desc()), 0) << "records dropped after 30 frames";
  EXPECT_EQ(t.world.count(test_crate::desc()), 2) << "the objects stay";
  levelmanager* lm = t.world.first<levelmanager>();
  // Set by hand so that the loader's release of the pause at frame 50 can be seen.
  lm->nopause = 1;
  t.run(19);
  EXPECT_TRUE(t.world.any(load_guardabot::desc()));
  t.run(1);
  EXPECT_FALSE(t.world.any(load_guardabot::desc()));
  EXPECT_EQ(lm->nopause, 0);
  EXPECT_EQ(lm->canpause, 1);
}

// A hostile pile of thousands of objects in one cell keeps only what one
// cell may hold; what a player builds, a few dropped onto one another and
// neighbours in every cell, stays whole.
TEST(PlayLoader, APileInOneCellIsCutToWhatACellMayHold) {
  LevelDoc d = small_level();
  PlacedObject o = d.objects[0];
  d.objects.clear();
  // With the one at 79.5 the cell starting at 64 gets 3001 objects; 16 are kept and 2985 reported.
  // The three at 96 and the 50 in a row lie in other cells, so 16 + 3 + 50 = 69 crates remain. Of
  // the 500 equal ground tiles 484 are dropped.
  for (int i = 0; i < 3000; ++i) d.objects.push_back(o);  // all at 64, 128
  PlacedObject beside = o;
  beside.x_pos = 79.5;  // the same cell, drawn off the grid
  d.objects.push_back(beside);
  for (int i = 0; i < 3; ++i) {
    PlacedObject dropped = o;
    dropped.x_pos = 96;
    d.objects.push_back(dropped);
  }
  for (int x = 0; x < 50; ++x) {
    PlacedObject row = o;
    row.x_pos = 200 + 16 * x;
    d.objects.push_back(row);
  }
  GroundEntry g{16, 320, 0};
  d.ground.assign(500, g);
  // Capturing starts before the constructor, because the loading and its message happen inside it.
  testing::internal::CaptureStderr();
  LoaderWorld t(d);
  t.run(1);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(t.world.count(test_crate::desc()), int(kMostPerCell) + 3 + 50);
  EXPECT_EQ(t.world.count(*pk::KindRegistry::get().by_name("ground")), int(kMostPerCell));
  EXPECT_NE(err.find("mine.sav"), std::string::npos) << err;
  EXPECT_NE(err.find("2985 objects piled past the 16 one cell may hold (the first at 64, 128)"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("484 ground tiles piled past"), std::string::npos) << err;
}

TEST(PlayLoader, NoFileLoadsNothing) {
  LevelDoc d = small_level();
  LoaderWorld t(d);
  // The first start loaded mine.sav and widened the scene to 6400, so getting 3000 back also shows
  // that a restart returns to the scene's own width.
  global.levelguardabot = "missing.sav";
  t.world.restart_scene();
  t.run(1);
  EXPECT_EQ(t.world.scene_width, 3000) << "the scene keeps its own size";
  EXPECT_EQ(t.world.count(restart_edition::desc()), 0);
  pelko* p = t.world.first<pelko>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(double(p->x), 100);
}

std::string bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Broken and hostile files in the play scene: the game goes on, loads what it
// can, says what is wrong on one line naming the file and leaves the file be.
struct Hostile {
  const char* name;
  std::string json;
  int ground, records;
  double width, player_x;
  const char* says;  // "" when nothing is wrong
};

TEST(PlayLoader, BrokenAndHostileFilesLoadWhatTheyCan) {
  const std::string floor = R"({"x_pos":16,"y_pos":320,"subimagen":1})";
  // The controllers case counts five unknown objects, pelko twice, names three of them and keeps
  // the crate's record. A line break and a control character in a name are each shown as a
  // question mark, which keeps the report on one line. Tiles with frames 1e18, -3 and 2.5 are
  // reported but kept, with a frame the picture has. An obj that is a number still leaves a
  // record.
  const Hostile cases[] = {
      {"not json", "{\"CONFIGURACION\":[", 0, 0, 3000, 100, "not a JSON document"},
      {"no keys", "{}", 0, 0, 3000, 100, "no \"CONFIGURACION\" list"},
      {"controllers by kind name",
       R"({"CONFIGURACION":[{}],"SUELO":[],"NIVEL":[{"obj":"levelmanager"},{"obj":"load_guardabot"},
          {"obj":"pelko"},{"obj":"persistent"},{"obj":"obj_test_crate","x_pos":16},{"obj":"pelko"}]})",
       0, 1, 3000, 100,
       "5 objects name no kind of this game (\"levelmanager\", \"load_guardabot\", \"pelko\", "
       "...)"},
      {"line breaks in names",
       R"({"CONFIGURACION":[{"fondo":"bg_\nsky"}],"SUELO":[],"NIVEL":[{"obj":"obj_\n\u0001dragon"}]})",
       0, 0, 3000, 100, "\"obj_??dragon\""},
      {"path in a kind", R"({"CONFIGURACION":[{}],"SUELO":[],"NIVEL":[{"obj":"../../obj_block"}]})",
       0, 0, 3000, 100, "1 objects name no kind"},
      {"huge numbers",
       R"({"CONFIGURACION":[{"jugador_x":1e300,"jugador_y":-1e300,"level_size":1e300}],
          "SUELO":[{"x_pos":1e300,"y_pos":0,"subimagen":0},)" +
           floor + R"(],
          "NIVEL":[{"obj":"obj_test_crate","x_pos":16,"y_pos":-9e15},{"obj":"obj_test_crate"}]})",
       1, 1, 3000, 100, "\"jugador_x\" is out of the level's reach"},
      // The decoder refuses numbers no real can hold: the document is unreadable.
      {"numbers past a real", R"({"CONFIGURACION":[{"level_size":1e400}],"SUELO":[],"NIVEL":[]})",
       0, 0, 3000, 100, "number overflow"},
      {"no width", R"({"CONFIGURACION":[{"level_size":-640}],"SUELO":[],"NIVEL":[]})", 0, 0, 3000,
       100, "\"level_size\" is not a width"},
      {"frames the ground lacks",
       R"({"CONFIGURACION":[{}],"SUELO":[{"x_pos":0,"y_pos":320,"subimagen":1e18},
          {"x_pos":16,"y_pos":320,"subimagen":-3},{"x_pos":32,"y_pos":320,"subimagen":2.5}],"NIVEL":[]})",
       3, 0, 3000, 100, "3 ground tiles hold a frame the ground picture does not have"},
      {"wrong types",
       R"({"CONFIGURACION":[{"level_size":"wide","jugador_x":[1]}],"SUELO":7,"NIVEL":[1,{"obj":3}]})",
       0, 1, 3000, 100, "\"level_size\" is not a number"},
      {"good",
       R"({"CONFIGURACION":[{"level_size":800,"jugador_x":40,"fondo":"bg_sky"}],"SUELO":[)" +
           floor + R"(],"NIVEL":[]})",
       1, 0, 800, 40, ""},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    std::string bytes = c.json + '\0';
    LoaderWorld t(bytes);
    t.run(1);
    std::string err = ::testing::internal::GetCapturedStderr();
    const pk::KindDesc* ground = pk::KindRegistry::get().by_name("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(t.world.count(*ground), c.ground);
    for (pk::Instance* g : t.world.all(*ground)) {
      EXPECT_GE(g->image_index, 0);
      EXPECT_LT(g->image_index, std::max(1, g->image_number()));
    }
    EXPECT_EQ(t.world.count(restart_edition::desc()), c.records);
    EXPECT_EQ(t.world.count(levelmanager::desc()), 1);
    EXPECT_EQ(t.world.count(load_guardabot::desc()), 1);
    EXPECT_EQ(t.world.scene_width, c.width);
    pelko* p = t.world.first<pelko>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(t.world.count(pelko::desc()), 1);
    EXPECT_EQ(double(p->x), c.player_x);
    if (*c.says) {
      EXPECT_NE(err.find("mine.sav"), std::string::npos) << err;
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line per file: " << err;
    } else {
      EXPECT_EQ(err.find("mine.sav"), std::string::npos) << err;
    }
    EXPECT_EQ(bytes_of(global.directorio + "mine.sav"), bytes) << "loading changed the file";
  }
}

TEST(PlayLoader, ManyBrokenEntriesStillGiveOneShortLine) {
  std::string nivel;
  // The comma goes in front of every entry but the first. Each entry has two faults, an unknown
  // kind and a text position, so 5000 entries carry 10000 faults that must fit one line of under
  // 600 bytes.
  for (int i = 0; i < 5000; ++i)
    nivel += std::string(i ? "," : "") + "{\"obj\":\"obj_dragon\",\"x_pos\":\"far\"}";
  ::testing::internal::CaptureStderr();
  LoaderWorld t("{\"CONFIGURACION\":[{}],\"SUELO\":[],\"NIVEL\":[" + nivel + "]}");
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_LT(err.size(), 600u) << err;
  EXPECT_NE(err.find("more problems"), std::string::npos) << err;
  EXPECT_EQ(t.world.count(restart_edition::desc()), 0);
}

TEST(PlayLoader, ANameReachingOutOfTheLevelFolderIsRefused) {
  LoaderWorld t(small_level());
  fs::create_directories(t.dir / "sub");
  // A valid level really stands at sub/mine.sav, so its refusal comes from the name and not from a
  // missing file. The backslash form is refused as well.
  write_level((t.dir / "sub" / "mine.sav").string(), small_level());
  for (const char* name : {"sub/mine.sav", "sub\\mine.sav",
                           "../"
                           "pelko_loader_x/mine.sav"}) {
    SCOPED_TRACE(name);
    global.levelguardabot = name;
    ::testing::internal::CaptureStderr();
    t.world.restart_scene();
    t.run(1);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is not the name of a level in the level folder"), std::string::npos) << err;
    EXPECT_EQ(t.world.scene_width, 3000) << "nothing loaded";
    EXPECT_EQ(t.world.count(restart_edition::desc()), 0);
  }
}

TEST(PlayLoader, ABackgroundOfNoThemeLeavesTheMusicAndShowsNoPicture) {
  LoaderWorld t(small_level());
  levelmanager* lm = t.world.first<levelmanager>();
  ASSERT_NE(lm, nullptr);
  auto* loader = t.world.first<load_guardabot>();
  ASSERT_NE(loader, nullptr);
  struct Row {
    const char* fondo;
    const char* music;
    bool picture;
  };
  // The order of the rows matters. The first sets the ghost music, which the unknown background
  // must leave as it is while it hides the picture and reports a problem; the third shows that a
  // known background brings the picture back.
  const Row rows[] = {{"bg_ghost_house", "music_ghost", true},
                      {"bg_nothing", "music_ghost", false},
                      {"bg_snow", "music_snow", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fondo);
    LevelDoc d;
    d.settings.fondo = r.fondo;
    std::vector<std::string> problems;
    loader->apply(d, problems);
    EXPECT_EQ(lm->levelmusic, r.music);
    EXPECT_EQ(t.world.backgrounds[0].visible, r.picture);
    EXPECT_EQ(problems.empty(), r.picture);
  }
}

}  // namespace
}  // namespace pelko
