// Files of the working folder: atomic writes, lines, buffers, wildcard search,
// INI, numbers as text, JSON.
#include "engine/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class Files : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pelko_files_XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir = buf.data();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string at(const std::string& name) const { return dir + "/" + name; }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(at(name), std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) const {
    auto t = pk::read_file(at(name));
    return t ? *t : "<missing>";
  }
  std::string dir;
};

TEST_F(Files, ExistsDeleteAndFolders) {
  EXPECT_FALSE(pk::file_exists(at("a.txt")));
  EXPECT_FALSE(pk::file_delete(at("a.txt")));
  put("a.txt", "x");
  EXPECT_TRUE(pk::file_exists(at("a.txt")));
  EXPECT_FALSE(pk::dir_exists(at("a.txt")));
  EXPECT_TRUE(pk::file_delete(at("a.txt")));
  EXPECT_FALSE(pk::file_exists(at("a.txt")));

  EXPECT_TRUE(pk::dir_create(at("one/two/three")));
  EXPECT_TRUE(pk::dir_exists(at("one/two/three")));
  EXPECT_FALSE(pk::file_exists(at("one/two")));
  EXPECT_TRUE(pk::dir_create(at("one/two")));  // already there
  put("plain", "x");
  EXPECT_FALSE(pk::dir_create(at("plain/sub")));  // a file is in the way
  EXPECT_FALSE(pk::file_delete(at("one")));       // folders are not deleted as files
  EXPECT_TRUE(pk::dir_exists(at("one")));
}

TEST_F(Files, WildcardSearchGivesSortedNames) {
  for (const char* n : {"2.sav", "10.sav", "1.sav", "a.sav.bak", "x.txt", "b.sav", "ab.sav"})
    put(n, "");
  pk::dir_create(at("folder.sav"));
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"*.sav", {"1.sav", "10.sav", "2.sav", "ab.sav", "b.sav"}},
      {"?.sav", {"1.sav", "2.sav", "b.sav"}},
      {"??.sav", {"10.sav", "ab.sav"}},
      {"*", {"1.sav", "10.sav", "2.sav", "a.sav.bak", "ab.sav", "b.sav", "x.txt"}},
      {"a*", {"a.sav.bak", "ab.sav"}},
      {"*.sav*", {"1.sav", "10.sav", "2.sav", "a.sav.bak", "ab.sav", "b.sav"}},
      {"*.SAV", {}},
      {"x.txt", {"x.txt"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(pk::find_files(dir, c.pattern), c.names);
  }
  EXPECT_TRUE(pk::find_files(at("no such folder"), "*").empty());
}

TEST_F(Files, LinesRoundTrip) {
  std::vector<std::string> lines = {"13", "", "0.5", "last"};
  ASSERT_TRUE(pk::write_lines(at("s.dat"), lines));
  EXPECT_EQ(get("s.dat"), "13\n\n0.5\nlast");  // nothing after the last line
  EXPECT_EQ(pk::read_lines(at("s.dat")), lines);

  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\nc", {"a", "b", "c"}},
      {"a\nb\n", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"", {}},
      {"\n", {""}},
      {"one", {"one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put("t.txt", c.text);
    EXPECT_EQ(pk::read_lines(at("t.txt")), c.lines);
  }
  EXPECT_FALSE(pk::read_lines(at("missing.txt")).has_value());
  EXPECT_FALSE(pk::read_lines(dir).has_value());  // a folder is not a text file
}

TEST_F(Files, BufferStringsEndAtTheFirstZero) {
  std::string text = "{\"a\": \"\xC3\xA9t\xC3\xA9\"}";
  ASSERT_TRUE(pk::buffer_save_string(at("b.sav"), text));
  std::string raw = get("b.sav");
  EXPECT_EQ(raw.size(), text.size() + 1);
  EXPECT_EQ(raw.back(), '\0');
  EXPECT_EQ(pk::buffer_load_string(at("b.sav")), text);
  put("z.sav", std::string("abc\0def", 7));
  EXPECT_EQ(pk::buffer_load_string(at("z.sav")), "abc");
  put("n.sav", "no zero at all");
  EXPECT_EQ(pk::buffer_load_string(at("n.sav")), "no zero at all");
  EXPECT_FALSE(pk::buffer_load_string(at("missing.sav")).has_value());
}

TEST_F(Files, JsonThroughABufferRoundTrips) {
  nlohmann::json j = {{"name", "level one"},
                      {"x", 16},
                      {"y", 0.25},
                      {"items", {{{"obj", "obj_block_rock"}, {"x", -32}}}}};
  ASSERT_TRUE(pk::buffer_save_string(at("1.sav"), j.dump()));
  auto back = pk::buffer_load_string(at("1.sav"));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(nlohmann::json::parse(*back), j);
  put("bad.sav", std::string("{\"x\": 1", 7) + '\0');
  auto bad = pk::buffer_load_string(at("bad.sav"));
  ASSERT_TRUE(bad.has_value());
  EXPECT_TRUE(nlohmann::json::parse(*bad, nullptr, false).is_discarded());
}

TEST_F(Files, AFailedAtomicWriteKeepsTheOldFile) {
  put("keep.ini", "old");
  ASSERT_TRUE(pk::write_file_atomic(at("keep.ini"), "new"));
  EXPECT_EQ(get("keep.ini"), "new");
  EXPECT_FALSE(pk::file_exists(at("keep.ini.tmp")));

  // The target is a folder holding a file: the rename cannot replace it.
  pk::dir_create(at("taken"));
  put("taken/inside", "old");
  EXPECT_FALSE(pk::write_file_atomic(at("taken"), "new"));
  EXPECT_TRUE(pk::dir_exists(at("taken")));
  EXPECT_EQ(get("taken/inside"), "old");
  EXPECT_FALSE(pk::file_exists(at("taken.tmp")));

  // The folder it should go into does not exist.
  EXPECT_FALSE(pk::write_file_atomic(at("nowhere/file.ini"), "new"));
  EXPECT_FALSE(pk::dir_exists(at("nowhere")));

  // The temporary's own place is taken by a folder: the old file stays.
  pk::dir_create(at("keep.ini.tmp"));
  EXPECT_FALSE(pk::write_file_atomic(at("keep.ini"), "newer"));
  EXPECT_EQ(get("keep.ini"), "new");
  EXPECT_FALSE(pk::write_lines(at("keep.ini"), {"a", "b"}));
  EXPECT_FALSE(pk::buffer_save_string(at("keep.ini"), "c"));
  EXPECT_EQ(get("keep.ini"), "new");

  EXPECT_FALSE(pk::write_file_atomic("", "x"));
}

TEST_F(Files, AFullDiskKeepsTheOldFile) {
  // /dev/full fails every write with "no space": stand it in for the temporary.
  if (!pk::file_exists("/dev/full")) GTEST_SKIP() << "no full device here";
  put("store.ini", "old");
  ASSERT_EQ(symlink("/dev/full", at("store.ini.tmp").c_str()), 0);
  EXPECT_FALSE(pk::write_file_atomic(at("store.ini"), std::string(100000, 'x')));
  EXPECT_EQ(get("store.ini"), "old");
}

// --- numbers

TEST(Numbers, ToText) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {12, "12"},   {0, "0"},         {-0.0, "0"},           {-7, "-7"},
      {0.5, "0.5"}, {-2.25, "-2.25"}, {1.0 / 3, "0.333333"}, {123456789, "123456789"},
      {0.1, "0.1"}, {1e-9, "0"},      {2.5e6, "2500000"},    {-0.0000004, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(pk::number_to_text(c.v), c.text) << c.v;
}

TEST(Numbers, FromText) {
  struct Case {
    const char* text;
    std::optional<double> v;
  };
  const Case cases[] = {
      {"12", 12},
      {"  12  ", 12},
      {"12\r", 12},
      {"-3.5", -3.5},
      {"+4", 4},
      {"1e3", 1000},
      {"2.5E-1", 0.25},
      {".5", 0.5},
      {"0", 0},
      {"\t7\r\n", 7},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"12abc", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1 2", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"0x10", std::nullopt},
      {"1e999", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(pk::text_to_number(c.text), c.v);
  }
}

// Numbers are written and read the same whatever locale the process runs in.
TEST(Numbers, IgnoreTheProcessLocale) {
  const char* comma = nullptr;
  for (const char* l : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8", "de_DE"})
    if (std::setlocale(LC_ALL, l) && std::localeconv()->decimal_point[0] == ',') {
      comma = l;
      break;
    }
  if (!comma) {
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(pk::number_to_text(0.5), "0.5");
  EXPECT_EQ(pk::text_to_number("0.5"), 0.5);
  pk::Ini ini;
  ini.open("");
  ini.write_real("S", "k", 2.75);
  EXPECT_EQ(ini.text(), "[S]\nk=2.75\n");
  std::setlocale(LC_ALL, "C");
}

// --- INI

TEST_F(Files, IniRoundTripKeepsOrderAndExactValues) {
  pk::Ini ini;
  ASSERT_TRUE(ini.open(at("recursos2.ini")));  // missing: opens empty
  EXPECT_FALSE(ini.key_exists("Recursos", "madera"));
  EXPECT_EQ(ini.read_real("Recursos", "madera", 5), 5);
  ini.write_real("Recursos", "madera", 12);
  ini.write_real("Recursos", "smile", 0.1);
  ini.write_real("Recursos", "nivel", -3);
  ini.write_real("Recursos", "big", 1.0 / 3);
  ini.write_string("Other", "name", "two words");
  ASSERT_TRUE(ini.close());
  std::string written = get("recursos2.ini");
  EXPECT_EQ(
      written.rfind("[Recursos]\nmadera=12\nsmile=0.1\nnivel=-3\nbig=0.3333333333333333\n", 0), 0u)
      << written;
  EXPECT_NE(written.find("[Other]\nname=two words\n"), std::string::npos) << written;

  pk::Ini again;
  ASSERT_TRUE(again.open(at("recursos2.ini")));
  EXPECT_TRUE(again.key_exists("Recursos", "madera"));
  EXPECT_FALSE(again.key_exists("Other", "madera"));
  EXPECT_EQ(again.read_real("Recursos", "madera", 0), 12);
  EXPECT_EQ(again.read_real("Recursos", "smile", 0), 0.1);
  EXPECT_EQ(again.read_real("Recursos", "big", 0), 1.0 / 3);
  EXPECT_EQ(again.read_string("Other", "name", ""), "two words");
  EXPECT_EQ(again.read_real("Other", "name", 9), 9);  // not a number: the default
  again.write_real("Recursos", "madera", 13);
  ASSERT_TRUE(again.close());
  pk::Ini third;
  third.open(at("recursos2.ini"));
  EXPECT_EQ(third.read_real("Recursos", "madera", 0), 13);
  EXPECT_EQ(third.read_real("Recursos", "nivel", 0), -3);
}

TEST_F(Files, IniSkipsMalformedLines) {
  put("m.ini",
      "; a comment\r\n[Recursos]\r\nmadera = 4\r\nthis line is junk\r\n=7\r\n[broken\r\n"
      "acero=2\r\nsmile=abc\r\n\r\n[Otro]\r\nx=1\r\n");
  pk::Ini ini;
  ASSERT_TRUE(ini.open(at("m.ini")));
  EXPECT_EQ(ini.read_real("Recursos", "madera", 0), 4);
  EXPECT_EQ(ini.read_real("Recursos", "acero", 0), 2);
  EXPECT_EQ(ini.read_real("Recursos", "smile", 1), 1);
  EXPECT_FALSE(ini.key_exists("Recursos", "this line is junk"));
  EXPECT_EQ(ini.read_real("Otro", "x", 0), 1);
  // Names match whatever their case, and writing keeps the one entry.
  EXPECT_EQ(ini.read_real("RECURSOS", "Madera", 0), 4);
  ini.write_real("recursos", "MADERA", 5);
  EXPECT_EQ(ini.read_real("Recursos", "madera", 0), 5);
  EXPECT_EQ(ini.text().find("MADERA"), std::string::npos);
}

TEST_F(Files, IniWritesOnlyWhenSomethingChanged) {
  put("s.ini", "[Recursos]\nmadera=4\n");
  pk::Ini ini;
  ASSERT_TRUE(ini.open(at("s.ini")));
  ini.write_real("Recursos", "madera", 4);  // same value: nothing to write
  ASSERT_TRUE(pk::file_delete(at("s.ini")));
  EXPECT_TRUE(ini.close());
  EXPECT_FALSE(pk::file_exists(at("s.ini")));

  pk::Ini empty;
  ASSERT_TRUE(empty.open(at("never.ini")));
  EXPECT_TRUE(empty.close());
  EXPECT_FALSE(pk::file_exists(at("never.ini")));

  // A failed write says so and leaves the old file.
  put("k.ini", "[A]\nb=1\n");
  pk::Ini k;
  ASSERT_TRUE(k.open(at("k.ini")));
  k.write_real("A", "b", 2);
  pk::dir_create(at("k.ini.tmp"));
  EXPECT_FALSE(k.close());
  EXPECT_EQ(get("k.ini"), "[A]\nb=1\n");

  // A folder where the file should be does not open.
  pk::dir_create(at("d.ini"));
  pk::Ini d;
  EXPECT_FALSE(d.open(at("d.ini")));
  EXPECT_FALSE(d.key_exists("A", "b"));
}

TEST_F(Files, IniValuesStayOnTheirLine) {
  pk::Ini ini;
  ini.open(at("v.ini"));
  ini.write_string("A", "name", "two\nlines");
  ini.write_real("A", "after", 1);
  ASSERT_TRUE(ini.close());
  pk::Ini back;
  back.open(at("v.ini"));
  EXPECT_EQ(back.read_real("A", "after", 0), 1);
  EXPECT_FALSE(back.key_exists("A", "lines"));
}

}  // namespace
