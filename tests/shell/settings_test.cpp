/*
 * Checks the settings file from start-up to game end: thirteen lines of text that fill the
 * controller and the globals, and that world->end() writes back. A typical test puts a text in the
 * fixture's folder, boots, runs a few frames, looks at the window or the globals, ends the world
 * and reads the file again. The text has to be in place before boot(), which starts the game that
 * reads it.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "shell_world.h"

namespace pelko::test {

using SettingsRecord = ShellTest;

constexpr const char* kDefaultFile = "0\n1\n0\n37\n38\n40\n32\n0\n87\n83\n65\n68\n1";

TEST_F(SettingsRecord, WithNoFileTheDefaultsHoldAndGameEndWritesThirteenLines) {
  boot();
  run(3);
  EXPECT_EQ(window.width(), 768);
  EXPECT_EQ(window.height(), 432);
  EXPECT_FALSE(window.fullscreen());
  EXPECT_EQ(gfx.screen_w(), 768);
  world->end();
  EXPECT_EQ(read_settings_text(), kDefaultFile);
}

TEST_F(SettingsRecord, APresentFileIsReadInOrderAndWrittenBackAsItWas) {
  const std::string text = "1\n3\n1\n88\n90\n67\n13\n2\n73\n75\n74\n76\n2";
  write_settings_text(text);
  boot();
  const Globals& g = global;
  EXPECT_DOUBLE_EQ(ctl().fullscreen, 1);
  EXPECT_DOUBLE_EQ(ctl().filter, 3);
  EXPECT_DOUBLE_EQ(ctl().vsync, 1);
  const double want[] = {88, 90, 67, 13, 2, 73, 75, 74, 76, 2};
  const double got[] = {g.lanzar_agarrar, g.saltar, g.saltar_spin, g.pause,   g.jugador,
                        g.arriba,         g.abajo,  g.izquierda,   g.derecha, g.w_scale};
  for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(got[i], want[i]) << "line " << i + 4;
  run(2);
  EXPECT_TRUE(window.fullscreen());
  EXPECT_TRUE(window.vsync());
  EXPECT_EQ(window.width(), 1536);
  world->end();
  EXPECT_EQ(read_settings_text(), text);
}

TEST_F(SettingsRecord, ShortOrMalformedLinesTakeTheirDefaultsAndTheFileIsRewrittenWhole) {
  struct Case {
    const char* what;
    const char* text;
    const char* written;
    // Numbers, counted from 1, of the lines that were missing or refused and took their default. A
    // line must be a number as a whole: "6 5" is refused, not read as 6. A carriage return at its
    // end does no harm, and a fourteenth line is dropped without being listed.
    std::vector<int> replaced;
  } cases[] = {
      {"empty file", "", kDefaultFile, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"two lines",
       "1\n2",
       "1\n2\n0\n37\n38\n40\n32\n0\n87\n83\n65\n68\n1",
       {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"words and blanks",
       "0\nbig\n0\n\n38\n40\n32\n0\n87\n83\n6 5\n68\n1",
       "0\n1\n0\n37\n38\n40\n32\n0\n87\n83\n65\n68\n1",
       {2, 4, 11}},
      {"key codes that name no key",
       "0\n1\n0\n300\n-1\n40.5\n32\n7\n87\n83\n65\n68\n1",
       kDefaultFile,
       {4, 5, 6, 8}},
      {"Windows line ends and extra lines",
       "0\r\n2\r\n0\r\n37\r\n38\r\n40\r\n32\r\n0\r\n87\r\n83\r\n65\r\n68\r\n1\r\n99\r\n",
       "0\n2\n0\n37\n38\n40\n32\n0\n87\n83\n65\n68\n1",
       {}},
      {"not a number at all",
       "nan\ninf\n1e999\n37\n38\n40\n32\n0\n87\n83\n65\n68\n1",
       kDefaultFile,
       {1, 2, 3}},
  };
  for (const Case& c : cases) {
    write_settings_text(c.text);
    SettingsRead r = read_settings(settings_file());
    EXPECT_TRUE(r.found) << c.what;
    EXPECT_EQ(r.replaced, c.replaced) << c.what;
    ASSERT_TRUE(write_settings(settings_file(), r.settings)) << c.what;
    EXPECT_EQ(read_settings_text(), c.written) << c.what;
  }
}

TEST_F(SettingsRecord, AMalformedFileStillStartsTheGameWithItsGoodLines) {
  write_settings_text("0\n4\nx\n37\n38\n40");
  boot();
  run(2);
  EXPECT_EQ(window.width(), 1920);
  EXPECT_DOUBLE_EQ(global.arriba, 87);
  world->end();
  EXPECT_EQ(read_settings_text(), "0\n4\n0\n37\n38\n40\n32\n0\n87\n83\n65\n68\n1");
}

TEST_F(SettingsRecord, TheWindowAndTheSceneImageFollowTheFilter) {
  struct Case {
    const char* filter;
    int w, h;
    double image_w;
  } cases[] = {
      {"0", 384, 216, 384},
      {"1", 768, 432, 768},
      {"2", 1152, 648, 1152},
      {"3", 1536, 864, 1536},
      {"4", 1920, 1080, 1920},
      // Outside 0..4 the window keeps its scale, and so does the picture.
      {"5", 768, 432, 768},
      {"-1", 768, 432, 768},
      {"1.5", 768, 432, 768},
  };
  for (const Case& c : cases) {
    // SetUp empties the folder, so the settings text must be written after it. The world has to go
    // too, because boot() makes a new one only when there is none. window and gfx stay the same
    // objects through the cases.
    SetUp();
    write_settings_text(std::string("0\n") + c.filter +
                        "\n0\n37\n38\n40\n32\n0\n87\n83\n65\n68\n1");
    world.reset();
    boot();
    run(2);
    EXPECT_EQ(window.width(), c.w) << "filter " << c.filter;
    EXPECT_EQ(window.height(), c.h) << "filter " << c.filter;
    EXPECT_EQ(gfx.screen_w(), c.w) << "filter " << c.filter;
    EXPECT_DOUBLE_EQ(gfx.last.w, c.image_w) << "filter " << c.filter;
    EXPECT_DOUBLE_EQ(gfx.last.h, c.image_w * 216 / 384) << "filter " << c.filter;
    EXPECT_FALSE(gfx.last.blend) << "the scene image is put down without blending";
    world->end();
    EXPECT_EQ(read_settings_text().substr(0, 3 + std::string(c.filter).size()),
              std::string("0\n") + c.filter + "\n")
        << "the filter is written back as it was read";
  }
}

TEST_F(SettingsRecord, GameEndReleasesCtrlAndTheThrowKey) {
  boot();
  input.raw_key('Z', true);
  input.key_press(37);
  run(1);
  ASSERT_TRUE(input.check(pk::vk::control));
  // The test lets go of neither key, so the two checks after the next frame rest on what game end
  // does.
  world->end();
  run(1);
  EXPECT_FALSE(input.check(pk::vk::control));
  EXPECT_FALSE(input.check(37));
}

TEST_F(SettingsRecord, AnUnwritableFolderLeavesTheGameRunning) {
  opt.data_dir = (dir / "file_not_folder").string();
  {
    std::ofstream f(opt.data_dir);
    f << "x";
  }
  boot();
  run(3);
  world->end();  // says so on standard error; no crash
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "file_not_folder"));
}

// A pipe or a device at the settings' name is refused at start-up without
// waiting on it or reading it without end; game end puts a real file there.
TEST_F(SettingsRecord, ASettingsFileThatIsNoRegularFileStartsWithTheDefaults) {
  for (const char* what : {"fifo", "device"}) {
    SCOPED_TRACE(what);
    // The pipe from the first round still holds the name in the second, and create_symlink fails
    // on a name that is taken.
    std::filesystem::remove(settings_file());
    if (std::string(what) == "fifo")
      ASSERT_EQ(::mkfifo(settings_file().c_str(), 0644), 0);
    else
      std::filesystem::create_symlink("/dev/zero", settings_file());
    testing::internal::CaptureStderr();
    SettingsRead r = read_settings(settings_file());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r.found);
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
  }
  testing::internal::CaptureStderr();
  // The link to /dev/zero from the last round is still in place. Game end has to replace it with a
  // file, or read_settings_text below would read without end.
  boot();
  run(2);
  world->end();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_settings_text(), kDefaultFile);
}

}  // namespace pelko::test
