/*
 * Checks that a level document survives the trip to disk and back, and that a file which is no
 * proper level is refused or read in part without being altered. Tests take a document from
 * sample() or raw text through write_bytes(), store it in a TempDir, read it with read_level() and
 * compare fields, entry counts or the message on stderr. Some skip the disk and call
 * level_to_json() or level_from_json(), whose problems list shows what was complained about.
 */
#include "storage/level_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Scratch folder named after the running test, so it has to be built inside a test body: outside
// one, current_test_info() is null. Whatever an interrupted run left under the same name is
// removed first, and the destructor cleans up even when an ASSERT ends the test early.
struct TempDir {
  fs::path p;
  TempDir() {
    p = fs::temp_directory_path() /
        ("pelko_storage_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(p);
    fs::create_directories(p);
  }
  ~TempDir() { fs::remove_all(p); }
  std::string file(const std::string& n) const { return (p / n).string(); }
};

// Binary mode keeps the closing zero byte and the line ends as stored; a missing file comes back
// as an empty string.
std::string bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void write_bytes(const std::string& path, const std::string& b) {
  std::ofstream f(path, std::ios::binary);
  f << b;
}

// The fractions 160.5 and 176.25 have exact binary forms, so tests can compare them with
// EXPECT_EQ. Object b sets just its kind and position, leaving the other fields at their defaults
// for the round trip to check.
LevelDoc sample() {
  LevelDoc d;
  d.settings.fondo = "bg_castle";
  d.settings.cronometro = 300;
  d.settings.jugador_x = 48;
  d.settings.jugador_y = 160.5;
  d.settings.modo_noche = 1;
  d.settings.level_size = 6400;
  d.settings.apariencia = 1;
  d.ground = {{0, 192, 44}, {16, 192, 2}, {32, 176.25, 55}};
  PlacedObject a;
  a.obj = "obj_block";
  a.x_pos = 64;
  a.y_pos = 128;
  a.sprout_obj = 2;
  a.big_obj = 7;  // never read back
  a.direct_plat = 5;
  a.g_obj_apilar = "obj_coin";
  a.g_apilar = 1;
  a.g_obj_apilar_wings = 1;
  a.door_x = 12;
  a.door_y = 34;
  PlacedObject b;
  b.obj = "obj_rumbo_chase";
  b.x_pos = 72;
  b.y_pos = 136;
  d.objects = {a, b};
  return d;
}

TEST(LevelFile, FileIsJsonTextPlusOneZeroByte) {
  TempDir t;
  std::string f = t.file("a.sav");
  ASSERT_TRUE(SaveStringToFile(f, "{\"x\":1}"));
  std::string b = bytes_of(f);
  // The text {"x":1} is 7 bytes, and the zero byte makes 8.
  ASSERT_EQ(b.size(), 8u);
  EXPECT_EQ(b.back(), '\0');
  auto j = LoadJSONFromFile(f);
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)["x"], 1);
}

TEST(LevelFile, SavingCreatesTheFolder) {
  TempDir t;
  std::string f = t.file("deeper/levels/b.sav");
  ASSERT_TRUE(write_level(f, sample()));
  EXPECT_TRUE(pk::file_exists(f));
}

// Object a carries big_obj 7 but must come back with 0, and object b, whose sprout_obj was not
// set, must come back with -1 rather than 0.
TEST(LevelFile, RoundTripKeepsEveryKeyButTheSizeFlag) {
  TempDir t;
  std::string f = t.file("round.sav");
  LevelDoc d = sample();
  ASSERT_TRUE(write_level(f, d));
  auto back = read_level(f);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->settings.fondo, d.settings.fondo);
  EXPECT_EQ(back->settings.cronometro, d.settings.cronometro);
  EXPECT_EQ(back->settings.jugador_x, d.settings.jugador_x);
  EXPECT_EQ(back->settings.jugador_y, d.settings.jugador_y);
  EXPECT_EQ(back->settings.modo_noche, d.settings.modo_noche);
  EXPECT_EQ(back->settings.level_size, d.settings.level_size);
  EXPECT_EQ(back->settings.apariencia, d.settings.apariencia);
  ASSERT_EQ(back->ground.size(), d.ground.size());
  for (size_t i = 0; i < d.ground.size(); ++i) {
    EXPECT_EQ(back->ground[i].x_pos, d.ground[i].x_pos);
    EXPECT_EQ(back->ground[i].y_pos, d.ground[i].y_pos);
    EXPECT_EQ(back->ground[i].subimagen, d.ground[i].subimagen);
  }
  ASSERT_EQ(back->objects.size(), 2u);
  const PlacedObject& a = back->objects[0];
  EXPECT_EQ(a.obj, "obj_block");
  EXPECT_EQ(a.x_pos, 64);
  EXPECT_EQ(a.y_pos, 128);
  EXPECT_EQ(a.sprout_obj, 2);
  EXPECT_EQ(a.big_obj, 0);
  EXPECT_EQ(a.direct_plat, 5);
  EXPECT_EQ(a.g_apilar, 1);
  EXPECT_EQ(a.g_obj_apilar, "obj_coin");
  EXPECT_EQ(a.g_obj_apilar_wings, 1);
  EXPECT_EQ(a.door_x, 12);
  EXPECT_EQ(a.door_y, 34);
  EXPECT_EQ(back->objects[1].sprout_obj, -1);
}

TEST(LevelFile, EveryWrittenEntryHoldsAllItsKeys) {
  nlohmann::json j = level_to_json(sample());
  EXPECT_EQ(j["CONFIGURACION"].size(), 1u);
  EXPECT_EQ(j["CONFIGURACION"][0].size(), 7u);
  EXPECT_EQ(j["SUELO"][0].size(), 3u);
  EXPECT_EQ(j["NIVEL"][0].size(), 12u);
}

TEST(LevelFile, EmptyListsLoadAsNothing) {
  TempDir t;
  std::string f = t.file("empty.sav");
  LevelDoc d;
  d.settings = sample().settings;
  ASSERT_TRUE(write_level(f, d));
  auto back = read_level(f);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->ground.empty());
  EXPECT_TRUE(back->objects.empty());
}

// A second settings object is skipped silently: 10 from the first wins over 99, and no problem is
// reported.
TEST(LevelFile, OnlyTheFirstSettingsObjectCounts) {
  std::vector<std::string> problems;
  auto j = nlohmann::json::parse(
      R"({"CONFIGURACION":[{"cronometro":10},{"cronometro":99}],"SUELO":[],"NIVEL":[]})");
  LevelDoc d = level_from_json(j, problems);
  EXPECT_EQ(d.settings.cronometro, 10);
  EXPECT_TRUE(problems.empty());
}

// Files a player may find in the folder: none of them may crash the game or
// be changed by reading them.
struct Bad {
  const char* name;
  std::string bytes;
  bool readable;  // a document comes back at all
  size_t ground, objects;
};

TEST(LevelFile, MalformedAndHostileFilesLoadWhatTheyCan) {
  std::string huge(200000, '[');
  // The 100000 nested lists are closed properly, so the document is whole: the nested entry is
  // dropped and the {"x_pos":1} behind it still counts as one tile.
  std::string deep_but_whole = R"({"CONFIGURACION":[{}],"NIVEL":[],"SUELO":[)" +
                               std::string(100000, '[') + std::string(100000, ']') +
                               R"(,{"x_pos":1}]})";
  // Damage is judged entry by entry. In "wrong types" the object with a numeric obj still counts
  // as one while 3 and null are dropped; in "positions out of reach" 999999 stays, but -2e6 and
  // 1.5e6 cost their entries. Unknown kinds stay at this stage, hence 2. Text after the first zero
  // byte is ignored.
  const Bad cases[] = {
      {"not json", std::string("this is not a level") + '\0', false, 0, 0},
      {"empty file", "", false, 0, 0},
      {"only a zero", std::string(1, '\0'), false, 0, 0},
      {"no zero byte", R"({"CONFIGURACION":[{}],"SUELO":[{"x_pos":1}],"NIVEL":[]})", true, 1, 0},
      {"a list, not an object", "[1,2,3]", true, 0, 0},
      {"missing keys", R"({"SUELO":[{"x_pos":1,"y_pos":2,"subimagen":3}]})", true, 1, 0},
      {"empty settings", R"({"CONFIGURACION":[],"SUELO":[],"NIVEL":[{"obj":"obj_block"}]})", true,
       0, 1},
      {"wrong types",
       R"({"CONFIGURACION":[{"cronometro":"300","fondo":5}],"SUELO":{"a":1},"NIVEL":[{"obj":7,"x_pos":"x"},3,null]})",
       true, 0, 1},
      {"unknown kinds",
       R"({"CONFIGURACION":[{}],"SUELO":[],"NIVEL":[{"obj":"obj_dragon"},{"obj":"../../etc"}]})",
       true, 0, 2},
      {"deep nesting", huge, false, 0, 0},
      {"deep nesting, closed", deep_but_whole, true, 1, 0},
      {"positions out of reach",
       R"({"CONFIGURACION":[{"jugador_x":1e300}],"SUELO":[{"x_pos":1e300},{"y_pos":-2e6},{"x_pos":999999}],
           "NIVEL":[{"obj":"obj_block","y_pos":1.5e6},{"obj":"obj_block","x_pos":-1e308},{"obj":"obj_block"}]})",
       true, 1, 1},
      {"text after the zero",
       std::string(R"({"CONFIGURACION":[{}],"SUELO":[],"NIVEL":[]})") + '\0' + "garbage", true, 0,
       0},
  };
  TempDir t;
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    std::string f = t.file("bad.sav");
    write_bytes(f, c.bytes);
    auto d = read_level(f);
    EXPECT_EQ(d.has_value(), c.readable);
    if (d) {
      EXPECT_EQ(d->ground.size(), c.ground);
      EXPECT_EQ(d->objects.size(), c.objects);
    }
    EXPECT_EQ(bytes_of(f), c.bytes) << "reading changed the file";
  }
}

TEST(LevelFile, WrongTypedSettingsKeepTheSceneValues) {
  std::vector<std::string> problems;
  auto j = nlohmann::json::parse(
      R"({"CONFIGURACION":[{"cronometro":"300","fondo":5,"level_size":3200}],"SUELO":[],"NIVEL":[]})");
  LevelDoc d = level_from_json(j, problems);
  // A setting of the wrong type is left unset, which is how the scene keeps its own value. Each
  // one adds a problem, 2 in all, and level_size beside them is still taken.
  EXPECT_FALSE(d.settings.cronometro);
  EXPECT_FALSE(d.settings.fondo);
  EXPECT_EQ(d.settings.level_size, 3200);
  EXPECT_EQ(problems.size(), 2u);
}

TEST(LevelFile, AFileTooLargeToBeALevelIsNotRead) {
  TempDir t;
  std::string f = t.file("vast.sav");
  // The content is a valid level, so its size is the sole ground for refusal; the resize pads it
  // with zero bytes to one byte past the limit.
  write_bytes(f, R"({"CONFIGURACION":[{}],"SUELO":[],"NIVEL":[]})");
  fs::resize_file(f, kLargestLevelFile + 1);  // sparse: costs no disk
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(read_level(f));
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("larger than"), std::string::npos) << err;
  EXPECT_EQ(fs::file_size(f), kLargestLevelFile + 1) << "the file is left as it was";
}

// Opening a pipe nobody writes to would block, and /dev/zero never ends, so the file type has to
// be checked before any reading. The link shows that its target is judged, while the message gives
// the link's own name.
TEST(LevelFile, APipeOrADeviceIsNoLevel) {
  TempDir t;
  ASSERT_EQ(::mkfifo(t.file("fifo.sav").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", t.file("zero.sav"));
  for (const char* name : {"fifo.sav", "zero.sav"}) {
    SCOPED_TRACE(name);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(read_level(t.file(name)));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    EXPECT_NE(err.find(name), std::string::npos) << err;
  }
}

TEST(LevelFile, MissingFileIsNoDocument) {
  TempDir t;
  EXPECT_FALSE(read_level(t.file("none.sav")));
}

TEST(LevelFile, ListingFindsOnlyLevelFiles) {
  TempDir t;
  write_level(t.file("b.sav"), sample());
  write_level(t.file("a.sav"), sample());
  write_level(t.file("2.sav"), sample());
  write_bytes(t.file("notes.txt"), "x");
  write_bytes(t.file("recursos2.ini"), "x");
  // Names come back sorted and without the folder, whatever order the files were written in; the
  // digit sorts before the letters.
  auto names = list_levels(t.p.string() + "/");
  EXPECT_EQ(names, (std::vector<std::string>{"2.sav", "a.sav", "b.sav"}));
  EXPECT_TRUE(delete_level(t.file("a.sav")));
  EXPECT_EQ(list_levels(t.p.string() + "/").size(), 2u);
}

}  // namespace
}  // namespace pelko
