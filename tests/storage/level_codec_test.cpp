// The fast decoder and writer of level files give what the full decoder
// gives: the same document, the same problems, the same values back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files.h"
#include "storage/level_file.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

std::string temp_file(const std::string& name) {
  // The folder is not emptied between tests or runs, so each test writes its file before reading
  // it.
  fs::path d = fs::temp_directory_path() /
               ("pelko_codec_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(d);
  return (d / name).string();
}

// Every field of a document, to compare two of them.
nlohmann::json whole(const LevelDoc& d) {
  // The tree alone would hide two differences. "set" records which optional settings hold a value,
  // whatever level_to_json writes for an empty one. "signs" is there because -0.0 and 0.0 compare
  // equal, so a lost sign on x_pos would go unseen.
  nlohmann::json j = level_to_json(d);
  const LevelSettings& s = d.settings;
  j["set"] = {s.fondo.has_value(),      s.cronometro.has_value(), s.jugador_x.has_value(),
              s.jugador_y.has_value(),  s.modo_noche.has_value(), s.level_size.has_value(),
              s.apariencia.has_value()};
  // Signs of zero count too.
  for (const GroundEntry& g : d.ground) j["signs"].push_back(std::signbit(g.x_pos));
  return j;
}

struct Case {
  const char* name;
  const char* text;
};

TEST(LevelCodec, TheFastDecoderReadsAsTheFullOne) {
  // Valid JSON of the wrong shape, even [1,2,3], must still give a document. Among the numbers, -0
  // is an integer to nlohmann::json and loses its sign, while -0.0 keeps it; 9007199254740993 is
  // 2^53 + 1, which a double cannot hold. For a key given twice, the tree keeps the last value, so
  // the fast decoder must too.
  const Case cases[] = {
      {"plain", R"({"CONFIGURACION":[{"fondo":"bg_sky","cronometro":200,"jugador_x":48,"jugador_y":300,)"
                R"("modo_noche":0,"level_size":3200,"apariencia":1}],"SUELO":[{"x_pos":0,"y_pos":320,)"
                R"("subimagen":2},{"x_pos":16.5,"y_pos":320,"subimagen":44}],"NIVEL":[{"obj":"obj_block",)"
                R"("x_pos":64,"y_pos":128,"sprout_obj":2,"g_obj_apilar":"obj_coin","door_x":1e2}]})"},
      {"wrong types", R"({"CONFIGURACION":[{"fondo":5,"cronometro":"x","jugador_x":[],"level_size":-4}],)"
                      R"("SUELO":[7,{"x_pos":"a","y_pos":1e7},{"x_pos":true}],"NIVEL":[{"obj":3,"x_pos":null}]})"},
      {"a key twice", R"({"CONFIGURACION":[{"fondo":"bg_sky","fondo":"bg_snow"}],"SUELO":[{"x_pos":1,"x_pos":2}],"NIVEL":[]})"},
      {"whole numbers", R"({"CONFIGURACION":[{}],"SUELO":[{"x_pos":-0,"y_pos":-0.0,"subimagen":18446744073709551615},)"
                        R"({"x_pos":9007199254740993,"y_pos":-9223372036854775808}],"NIVEL":[]})"},
      {"lists missing", R"({"CONFIGURACION":{},"SUELO":"none"})"},
      {"no settings object", R"({"CONFIGURACION":[],"SUELO":[],"NIVEL":[[]]})"},
      {"not an object", R"([1,2,3])"},
      {"texts", R"({"CONFIGURACION":[{"fondo":"b\u00e9\n\"q\""}],"SUELO":[],"NIVEL":[{"obj":"\ud83d\ude00"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string f = temp_file(std::string(c.name) + ".sav");
    ASSERT_TRUE(SaveStringToFile(f, c.text));
    std::vector<std::string> fast, full;
    std::optional<LevelDoc> a = read_level(f, &fast);
    ASSERT_TRUE(a.has_value());
    LevelDoc b = level_from_json(nlohmann::json::parse(c.text), full);
    EXPECT_EQ(whole(*a), whole(b));
    // The problems must match in wording and in order, not just in number.
    EXPECT_EQ(fast, full);
  }
}

TEST(LevelCodec, BrokenTextIsToldAsTheFullDecoderTellsIt) {
  // "[1e999]" is well formed, but its number is too large for a double and the tree parser refuses
  // it, so the fast decoder has to refuse it as well.
  for (const char* text : {"{\"SUELO\":[1,2,}", "{} trailing", "[1e999]", ""}) {
    std::string f = temp_file("broken.sav");
    ASSERT_TRUE(SaveStringToFile(f, text));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(read_level(f).has_value()) << text;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is not a JSON document ("), std::string::npos) << err;
  }
}

// Values that are easily damaged on the way through text: 0.1 and 1.0 / 3 have no exact binary
// form and need enough digits to come back the same, very large and very small numbers invite
// exponents, and the quotes, tab and backslash in the name need escapes. The second object keeps
// its default values.
LevelDoc odd_values() {
  LevelDoc d;
  d.settings.fondo = "bg_ghost_house";
  d.settings.jugador_x = 0.1;
  d.settings.jugador_y = -0.0;
  d.settings.level_size = 1e21;
  d.ground = {{1.0 / 3, 2e-7, 55}, {-732246.71197493444, 1e16, 3}};
  PlacedObject o;
  o.obj = "obj_spring \"x\"\t\\";
  o.x_pos = 123456.125;
  d.objects = {o, PlacedObject{}};
  return d;
}

TEST(LevelCodec, WrittenTextReadsBackAsTheDocument) {
  LevelDoc d = odd_values();
  std::optional<std::string> text = level_text(d);
  ASSERT_TRUE(text.has_value());
  // The same document as the tree writes it, value for value.
  EXPECT_EQ(nlohmann::json::parse(*text), level_to_json(d));
  std::string f = temp_file("round.sav");
  ASSERT_TRUE(write_level(f, d));
  std::vector<std::string> problems;
  std::optional<LevelDoc> back = read_level(f, &problems);
  ASSERT_TRUE(back.has_value());
  std::vector<std::string> none;
  // The expected side goes through the tree instead of being d itself, because whole() also
  // compares which settings are present, and a setting left empty in d could come back filled in.
  EXPECT_EQ(whole(*back), whole(level_from_json(level_to_json(d), none)));
}

TEST(LevelCodec, ANameThatIsNotUtf8IsNotSavedAndKeepsTheOldFile) {
  std::string f = temp_file("kept.sav");
  ASSERT_TRUE(write_level(f, odd_values()));
  LevelDoc bad = odd_values();
  // The bytes ff and fe cannot occur in UTF-8 text. Both ways of saving have to refuse the name
  // before they touch the good file written above.
  bad.objects[0].obj = "obj_\xff\xfe";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(write_level(f, bad));
  auto job = write_level_in_background(f, bad);
  // Waiting comes before ok() and before the capture ends, so that the job has finished and its
  // messages are not missed.
  job->wait();
  EXPECT_FALSE(job->ok());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("not UTF-8"), std::string::npos) << err;
  std::optional<LevelDoc> back = read_level(f);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->objects[0].obj, odd_values().objects[0].obj);
}

TEST(LevelCodec, ANamedSaveInTheBackgroundIsOnDiskWhenDoneAndALaterWriteWins) {
  std::string f = temp_file("named.sav");
  LevelDoc first = odd_values(), second = odd_values();
  second.settings.fondo = "bg_desert";
  auto job = write_level_in_background(f, first);
  // Written right after, on the game thread: it must not lose to the earlier one.
  ASSERT_TRUE(write_level(f, second));
  job->wait();
  EXPECT_TRUE(job->ok());
  std::optional<LevelDoc> back = read_level(f);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->settings.fondo, "bg_desert");
  // The first job's result was overwritten by the later write, so this second job, with nothing
  // after it, shows that a background save really reaches the file: "bg_desert" gives way to
  // "bg_ghost_house".
  auto again = write_level_in_background(f, first);
  again->wait();
  ASSERT_TRUE(again->ok());
  EXPECT_EQ(read_level(f)->settings.fondo, "bg_ghost_house");
  std::string bytes = *pk::read_file(f);
  EXPECT_EQ(bytes.back(), '\0') << "the text and one zero byte";
}

}  // namespace
}  // namespace pelko
