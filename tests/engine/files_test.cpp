// Files of the working folder: atomic writes, lines, buffers, wildcard search,
// INI, numbers as text, JSON.
#include "engine/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
  // mkdtemp writes the chosen name over the X's, so it needs a writable copy of the template with
  // its closing zero.
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "pelko_files_XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir = buf.data();
  }
  // The error code version does not throw, so a failed clean-up cannot hide the test's own result.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string at(const std::string& name) const { return dir + "/" + name; }
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // next line of a test runs. Binary mode leaves line ends as given.
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(at(name), std::ios::binary) << bytes;
  }
  // Gives a marker text for a file that cannot be read, so a comparison fails with a readable
  // message instead of using an empty optional.
  std::string get(const std::string& name) const {
    auto t = pk::read_file(at(name));
    return t ? *t : "<missing>";
  }
  std::string dir;
};

TEST_F(Files, ExistsDeleteAndFolders) {
  EXPECT_FALSE(pk::file_exists(at("a.txt")));
  // Deleting what is not there reports failure, so true means that a file was really removed.
  EXPECT_FALSE(pk::file_delete(at("a.txt")));
  put("a.txt", "x");
  EXPECT_TRUE(pk::file_exists(at("a.txt")));
  EXPECT_FALSE(pk::dir_exists(at("a.txt")));
  EXPECT_TRUE(pk::file_delete(at("a.txt")));
  EXPECT_FALSE(pk::file_exists(at("a.txt")));

  EXPECT_TRUE(pk::dir_create(at("one/two/three")));
  EXPECT_TRUE(pk::dir_exists(at("one/two/three")));
  // To file_exists a folder is not a file, just as dir_exists above refuses a plain file.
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
  // The name fits "*.sav", but the search lists files, so it must appear in no result.
  pk::dir_create(at("folder.sav"));
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  // Names sort as text, so "10.sav" comes before "2.sav". A ? stands for exactly one character,
  // case counts, and an empty pattern finds nothing.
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
  // A line end closes a line and does not open another: "a\nb\n" is two lines, and "a\n\n" is "a"
  // and one empty line. A "\r" before the "\n" is dropped.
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
  // No value is different from the empty list that an empty file gives.
  EXPECT_FALSE(pk::read_lines(at("missing.txt")).has_value());
  EXPECT_FALSE(pk::read_lines(dir).has_value());  // a folder is not a text file
}

TEST_F(Files, BufferStringsEndAtTheFirstZero) {
  std::string text = "{\"a\": \"\xC3\xA9t\xC3\xA9\"}";
  ASSERT_TRUE(pk::buffer_save_string(at("b.sav"), text));
  std::string raw = get("b.sav");
  // One zero byte is added after the text, and the accented letters keep their two bytes each.
  EXPECT_EQ(raw.size(), text.size() + 1);
  EXPECT_EQ(raw.back(), '\0');
  EXPECT_EQ(pk::buffer_load_string(at("b.sav")), text);
  // The length is given because a string built from the bare literal would stop at the zero inside
  // it.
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
  // Seven bytes of an object that is never closed, then the zero.
  put("bad.sav", std::string("{\"x\": 1", 7) + '\0');
  auto bad = pk::buffer_load_string(at("bad.sav"));
  ASSERT_TRUE(bad.has_value());
  // The loader hands the text over unchecked, so judging it is the caller's task. With exceptions
  // off, the parser returns a discarded value for broken text.
  EXPECT_TRUE(nlohmann::json::parse(*bad, nullptr, false).is_discarded());
}

// Temporaries left in the folder, whatever their name.
static std::vector<std::string> temporaries(const std::string& dir) {
  std::vector<std::string> out;
  for (const std::string& n : pk::find_files(dir, "*.tmp-*")) out.push_back(n);
  return out;
}

// A process id that is surely not running: a child that has ended.
static pid_t dead_pid() {
  // _exit ends the child without running the exit handlers it inherited from the test program.
  pid_t p = fork();
  if (p == 0) _exit(0);
  int st = 0;
  // Until it is waited for, an ended child keeps its process id; after this the id is free.
  waitpid(p, &st, 0);
  return p;
}

TEST_F(Files, AFailedAtomicWriteKeepsTheOldFile) {
  put("keep.ini", "old");
  ASSERT_TRUE(pk::write_file_atomic(at("keep.ini"), "new"));
  EXPECT_EQ(get("keep.ini"), "new");
  EXPECT_TRUE(temporaries(dir).empty());

  // The target is a folder holding a file: the rename cannot replace it.
  pk::dir_create(at("taken"));
  put("taken/inside", "old");
  // The message is part of what is checked: it must tell whether an old file survived.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(pk::write_file_atomic(at("taken"), "new"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the old file is kept"), std::string::npos);
  EXPECT_TRUE(pk::dir_exists(at("taken")));
  EXPECT_EQ(get("taken/inside"), "old");
  EXPECT_TRUE(temporaries(dir).empty());

  // The folder it should go into does not exist: no old file to keep.
  testing::internal::CaptureStderr();
  // With no folder to write into, the message must not speak of an old file, and the folder must
  // not be made on the way.
  EXPECT_FALSE(pk::write_file_atomic(at("nowhere/file.ini"), "new"));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("old file"), std::string::npos) << err;
  EXPECT_NE(err.find("no file was made"), std::string::npos) << err;
  EXPECT_FALSE(pk::dir_exists(at("nowhere")));

  EXPECT_FALSE(pk::write_file_atomic("", "x"));
}

TEST_F(Files, AFullDiskKeepsTheOldFile) {
  // A file size limit fails the temporary's writes as a full disk would.
  put("store.ini", "old");
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default this signal ends the process when the limit is passed; ignored, it lets the write
  // fail with an error the writer can handle.
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old_limit;
  // Lowers just the soft limit. The hard one stays, which is what allows raising it again below.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  bool ok = pk::write_file_atomic(at("store.ini"), std::string(100000, 'x'));
  // Put back before the checks, so the limit and the handler cannot affect what runs after the
  // write.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(ok);
  EXPECT_NE(err.find("the old file is kept"), std::string::npos) << err;
  EXPECT_EQ(get("store.ini"), "old");
  EXPECT_TRUE(temporaries(dir).empty());
}

// A store write flushed later: the new file is in place when the writer
// returns, and the last of a quick run of writes is what stays.
TEST_F(Files, AWriteFlushedLaterIsInPlaceAtOnceAndTheLastWins) {
  for (int n = 0; n < 50; ++n) {
    // Durable::soon puts off the flush to disk, not the replacement: the read in the next line
    // must already see this count.
    ASSERT_TRUE(pk::write_file_atomic(at("recursos2.ini"), "count " + std::to_string(n),
                                      pk::Durable::soon));
    EXPECT_EQ(get("recursos2.ini"), "count " + std::to_string(n));
  }
  pk::flush_written_files();
  EXPECT_EQ(get("recursos2.ini"), "count 49");
  EXPECT_TRUE(temporaries(dir).empty());

  pk::Ini ini;
  // The store keeps the same promise through close(): opened again at once, it gives the value
  // just written.
  ASSERT_TRUE(ini.open(at("recursos2.ini")));
  ini.write_real("Recursos", "madera", 7);
  ASSERT_TRUE(ini.close(pk::Durable::soon));
  ASSERT_TRUE(ini.open(at("recursos2.ini")));
  EXPECT_EQ(ini.read_real("Recursos", "madera", 0), 7);

}

TEST_F(Files, TemporariesNeverFollowALinkAndNeverMeet) {
  // Links and files at the names an older writer used, or at names like ours
  // of a running process, are left alone.
  put("elsewhere", "theirs");
  ASSERT_EQ(symlink(at("elsewhere").c_str(), at("Settings.dat.tmp").c_str()), 0);
  // Temporaries are named after the target, then ".tmp-", the process id and a number, so these
  // links sit on names this very process could pick.
  std::string ours = "Settings.dat.tmp-" + std::to_string(getpid()) + "-";
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(symlink(at("elsewhere").c_str(), at(ours + std::to_string(i)).c_str()), 0);
  // The parent process is alive, so its half-written file counts as still in use.
  std::string running = "Settings.dat.tmp-" + std::to_string(getppid()) + "-0";
  put(running, "half");
  ASSERT_TRUE(pk::write_lines(at("Settings.dat"), {"1", "2"}));
  EXPECT_EQ(get("elsewhere"), "theirs");
  EXPECT_EQ(get("Settings.dat"), "1\n2");
  struct stat st;
  // lstat looks at the name itself and does not follow a link, so a link left in place of the file
  // would show.
  ASSERT_EQ(lstat(at("Settings.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode)) << "the settings became a link";
  EXPECT_EQ(get(running), "half");
  // The four links and the parent's file. "Settings.dat.tmp" has no dash after it, so the search
  // does not count it.
  EXPECT_EQ(temporaries(dir).size(), 5u);
}

TEST_F(Files, AKilledWritesTemporaryGoesAtTheNextWriteOfThatFile) {
  // The owner's process id decides: a leftover whose process has ended may go, one of a running
  // process may not.
  std::string dead = std::to_string(dead_pid());
  put("recursos2.ini.tmp-" + dead + "-3", "[Recursos]\nmad");
  put("other.ini.tmp-" + dead + "-0", "not ours to clean");
  put("recursos2.ini.tmp-" + dead + "-x", "not a name we make");
  pk::dir_create(at("recursos2.ini.tmp-" + dead + "-4"));
  ASSERT_TRUE(pk::write_file_atomic(at("recursos2.ini"), "[Recursos]\nmadera=1\n"));
  // Of the four, just the leftover with a proper number for this same target is gone. The search
  // lists no folders, so the folder is checked on its own below.
  EXPECT_EQ(temporaries(dir),
            (std::vector<std::string>{"other.ini.tmp-" + dead + "-0",
                                      "recursos2.ini.tmp-" + dead + "-x"}));
  EXPECT_TRUE(pk::dir_exists(at("recursos2.ini.tmp-" + dead + "-4")));

  // A name too long for a suffix still gets a temporary of its own.
  std::string longest(250, 'n');
  // 250 characters plus a suffix would pass the usual limit of 255 bytes for a file name, so the
  // temporary cannot simply be the name with more added.
  ASSERT_TRUE(pk::write_file_atomic(at(longest), "x"));
  EXPECT_EQ(get(longest), "x");
}

TEST_F(Files, OnlyRegularFilesAreReadAndNeverPastTheLimit) {
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader that
  // did not refuse it would hang.
  ASSERT_EQ(mkfifo(at("fifo.sav").c_str(), 0644), 0);
  // The link leads to a device that has no end, so it must be refused for what it is and not read
  // up to the limit.
  ASSERT_EQ(symlink("/dev/zero", at("zero.sav").c_str()), 0);
  pk::dir_create(at("folder.sav"));
  // One byte over the limit of 100 is refused, while exactly 100 in fits.txt is accepted.
  put("big.txt", std::string(101, 'b'));
  put("fits.txt", std::string(100, 'f'));
  struct Case {
    const char* name;
    size_t limit;
    pk::ReadFail why;
    const char* says;
  };
  // Refusals explain themselves on stderr. A missing file is an ordinary case, so it sets its own
  // reason and prints nothing.
  const Case cases[] = {
      {"fifo.sav", pk::kLargestReadFile, pk::ReadFail::refused, "not a regular file"},
      {"zero.sav", pk::kLargestReadFile, pk::ReadFail::refused, "not a regular file"},
      {"folder.sav", pk::kLargestReadFile, pk::ReadFail::refused, "a folder"},
      {"big.txt", 100, pk::ReadFail::refused, "larger than 100 bytes"},
      {"fits.txt", 100, pk::ReadFail::none, ""},
      {"missing.txt", 100, pk::ReadFail::missing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pk::ReadFail why = pk::ReadFail::none;
    testing::internal::CaptureStderr();
    auto text = pk::read_file(at(c.name), c.limit, &why);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(text.has_value(), c.why == pk::ReadFail::none);
    if (*c.says) {
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
    } else {
      EXPECT_EQ(err, "");
    }
  }
  // Every reader goes the same way.
  EXPECT_FALSE(pk::read_lines(at("fifo.sav")).has_value());
  EXPECT_FALSE(pk::buffer_load_string(at("zero.sav")).has_value());
  pk::Ini ini;
  EXPECT_FALSE(ini.open(at("fifo.sav"))) << "a store that cannot be read does not open empty";
}

// --- numbers

TEST(Numbers, ToText) {
  struct Case {
    double v;
    const char* text;
  };
  // Up to six decimals, with zeros at the end dropped. What rounds to nothing becomes plain "0",
  // so -0.0000004 loses its sign as well.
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
  // Blanks and line ends around the number are allowed, but the rest must be a number to its last
  // character. Words like "nan" and "inf", hexadecimal and values too large for a double, such as
  // 1e999, give no value.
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
  // setlocale returns null for a locale that is not installed. The decimal point is checked too,
  // as the name alone does not prove that a comma is in use.
  for (const char* l : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8", "de_DE"})
    if (std::setlocale(LC_ALL, l) && std::localeconv()->decimal_point[0] == ',') {
      comma = l;
      break;
    }
  if (!comma) {
    // The loop may have left another locale set, and the setting belongs to the whole process.
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(pk::number_to_text(0.5), "0.5");
  EXPECT_EQ(pk::text_to_number("0.5"), 0.5);
  pk::Ini ini;
  ini.open("");
  ini.write_real("S", "k", 2.75);
  EXPECT_EQ(ini.text(), "[S]\nk=2.75\n");
  // Later tests in this process would otherwise run with the decimal comma.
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
  // The store needs the exact value back, so it writes as many digits as that takes, not the six
  // decimals of number_to_text.
  ini.write_real("Recursos", "big", 1.0 / 3);
  ini.write_string("Other", "name", "two words");
  ASSERT_TRUE(ini.close());
  std::string written = get("recursos2.ini");
  // rfind with position 0 looks at the start alone, so the section and its keys must open the file
  // in the order they were written.
  EXPECT_EQ(
      written.rfind("[Recursos]\nmadera=12\nsmile=0.1\nnivel=-3\nbig=0.3333333333333333\n", 0), 0u)
      << written;
  EXPECT_NE(written.find("[Other]\nname=two words\n"), std::string::npos) << written;

  // A second object, so the values come from the file and not from the first one's memory.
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
  // Rewriting one key must carry the others over.
  EXPECT_EQ(third.read_real("Recursos", "nivel", 0), -3);
}

TEST_F(Files, IniSkipsMalformedLines) {
  // "=7" has no name and "[broken" is no header, so acero still belongs to Recursos. Blanks around
  // the equals sign are not part of the key or the value.
  put("m.ini",
      "; a comment\r\n[Recursos]\r\nmadera = 4\r\nthis line is junk\r\n=7\r\n[broken\r\n"
      "acero=2\r\nsmile=abc\r\n\r\n[Otro]\r\nx=1\r\n");
  pk::Ini ini;
  ASSERT_TRUE(ini.open(at("m.ini")));
  EXPECT_EQ(ini.read_real("Recursos", "madera", 0), 4);
  EXPECT_EQ(ini.read_real("Recursos", "acero", 0), 2);
  // "abc" is not a number, so the default of 1 comes back.
  EXPECT_EQ(ini.read_real("Recursos", "smile", 1), 1);
  EXPECT_FALSE(ini.key_exists("Recursos", "this line is junk"));
  EXPECT_EQ(ini.read_real("Otro", "x", 0), 1);
  // Names match whatever their case, and writing keeps the one entry.
  EXPECT_EQ(ini.read_real("RECURSOS", "Madera", 0), 4);
  ini.write_real("recursos", "MADERA", 5);
  EXPECT_EQ(ini.read_real("Recursos", "madera", 0), 5);
  // The entry keeps the spelling it had in the file; the new value does not bring in the new
  // spelling.
  EXPECT_EQ(ini.text().find("MADERA"), std::string::npos);

  // A lone "\r" ends a line as well: the broken header there is skipped too,
  // and what is written back reads the same.
  put("r.ini", "[Recursos]\r[broken\rmadera=4\n");
  pk::Ini r;
  ASSERT_TRUE(r.open(at("r.ini")));
  EXPECT_EQ(r.read_real("Recursos", "madera", 0), 4);
  EXPECT_EQ(r.text(), "[Recursos]\nmadera=4\n");

  // Byte-order marks start no name, at the top of the file or further down.
  put("b.ini", "\xEF\xBB\xBF[Recursos]\n\xEF\xBB\xBF" "madera=4\n\t\xEF\xBB\xBF \xEF\xBB\xBF" "acero=2\n");
  pk::Ini b;
  ASSERT_TRUE(b.open(at("b.ini")));
  EXPECT_EQ(b.read_real("Recursos", "madera", 0), 4);
  EXPECT_EQ(b.read_real("Recursos", "acero", 0), 2);
}

TEST_F(Files, IniWritesOnlyWhenSomethingChanged) {
  put("s.ini", "[Recursos]\nmadera=4\n");
  pk::Ini ini;
  ASSERT_TRUE(ini.open(at("s.ini")));
  ini.write_real("Recursos", "madera", 4);  // same value: nothing to write
  // With the file gone, a close() that wrote anything would bring it back, so its absence shows
  // that nothing was written.
  ASSERT_TRUE(pk::file_delete(at("s.ini")));
  EXPECT_TRUE(ini.close());
  EXPECT_FALSE(pk::file_exists(at("s.ini")));

  pk::Ini empty;
  // Opening a missing store succeeds, but without a change it must not leave an empty file behind.
  ASSERT_TRUE(empty.open(at("never.ini")));
  EXPECT_TRUE(empty.close());
  EXPECT_FALSE(pk::file_exists(at("never.ini")));

  // A failed write says so and leaves the old file.
  put("k.ini", "[A]\nb=1\n");
  pk::Ini k;
  ASSERT_TRUE(k.open(at("k.ini")));
  k.write_real("A", "b", 2);
  ASSERT_TRUE(pk::file_delete(at("k.ini")));
  pk::dir_create(at("k.ini"));
  put("k.ini/inside", "x");  // a folder the rename cannot replace
  // The change was made in memory, so close() does try to write, and it must report that the
  // replacement failed.
  EXPECT_FALSE(k.close());
  EXPECT_EQ(get("k.ini/inside"), "x");

  // A folder where the file should be does not open.
  pk::dir_create(at("d.ini"));
  pk::Ini d;
  EXPECT_FALSE(d.open(at("d.ini")));
  // After a failed open the store holds no keys, and asking it is still allowed.
  EXPECT_FALSE(d.key_exists("A", "b"));
}

TEST_F(Files, IniValuesStayOnTheirLine) {
  pk::Ini ini;
  ini.open(at("v.ini"));
  // Written as it is, the line end would split the entry in two and leave "lines" on a line of its
  // own.
  ini.write_string("A", "name", "two\nlines");
  ini.write_real("A", "after", 1);
  ASSERT_TRUE(ini.close());
  pk::Ini back;
  back.open(at("v.ini"));
  EXPECT_EQ(back.read_real("A", "after", 0), 1);
  EXPECT_FALSE(back.key_exists("A", "lines"));
}

}  // namespace

// Writes still queued when the program ends are done before it ends, and the
// helper thread finds everything it needs still standing.
TEST_F(Files, WritesQueuedAtTheEndOfTheProgramAreDone) {
  // In this style the child starts the program anew and runs the test from its beginning, instead
  // of going on from a fork that lacks the parent's other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr int kFiles = 40;
  // The child runs this test afresh, in a folder of its own: it writes here.
  setenv("PELKO_FILES_TEST_DIR", dir.c_str(), 0);
  // std::exit runs the clean-up of static objects, which is where writes still waiting have to be
  // finished. The pattern "^$" also demands that the child prints nothing to stderr.
  EXPECT_EXIT(
      {
        const std::string into = std::getenv("PELKO_FILES_TEST_DIR");
        for (int n = 0; n < kFiles; ++n)
          pk::write_file_in_background(into + "/level" + std::to_string(n) + ".sav",
                                       std::string(20000, char('a' + n % 26)));
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^$");
  unsetenv("PELKO_FILES_TEST_DIR");
  // Each file must be whole: 20000 times one letter, from a for level0 to z for level25, then a
  // again for level26.
  for (int n = 0; n < kFiles; ++n)
    EXPECT_TRUE(get("level" + std::to_string(n) + ".sav") == std::string(20000, char('a' + n % 26)))
        << "level" << n << ".sav";
  EXPECT_TRUE(temporaries(dir).empty());
}
