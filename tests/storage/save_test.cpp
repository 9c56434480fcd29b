/*
 * Drives the editor's save dialog through scripted clicks and typed text and checks the files,
 * notices and pause state that result. The fixture lays out a small level, opens the dialog, then
 * types a name and accepts it. An accepted save waits on a button's alarm, hands its text to a
 * helper thread and reports with a toast once the write has ended. The tests follow that path by
 * counting frames, so the two frames of a click and the one of typed text are part of every sum.
 * Tests that need a fresh start reset both the world and the shared `global`.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>

#include "editor/cursor.h"
#include "editor/pelko_editor.h"
#include "terrain/block.h"
#include "game/restart_edition.h"
#include "level/levelmanager.h"
#include "engine/files.h"
#include "storage/notices.h"
#include "storage/save_dialog.h"
#include "support/menu_world.h"

namespace pelko::test {
namespace {

// The helpers build on each other: a scene must be running before open_dialog() can create the
// panel, and name_and_accept() needs the open dialog to receive its text and click.
class Save : public MenuTest {
 protected:
  // The editor with a small layout: two ground tiles and two records, one a
  // question block holding a mushroom.
  void editor_with_layout() {
    go("rm_editor");
    run(100);  // past the start banner, which holds the scene still
    for (double gx : {0.0, 16.0})
      if (pk::Instance* t = world->create("ground", gx, 400)) t->image_index = 21;
    // The records are placed by hand with no block instances beside them, and the saved object
    // list is expected to hold exactly these two.
    auto* r = world->create<restart_edition>(160, 320);
    r->obj = "obj_block";
    r->x_pos = 160;
    r->y_pos = 320;
    r->sprout_obj = 1;
    auto* r2 = world->create<restart_edition>(192, 320);
    r2->obj = "obj_block_rock";
    r2->x_pos = 192;
    r2->y_pos = 320;
    // Background and night mode are set here so that the first test can read them back from the
    // file as fondo and modo_noche.
    world->backgrounds[0].picture = "bg_snow";
    global.modo_noche = 1;
  }
  void open_dialog() {
    world->create<panel_save_load>(0, 0);
    run(1);
    click(264, 78);  // save
    ASSERT_NE(one<window_alert>(), nullptr);
  }
  // Takes three frames: one for the text, one for the press and one for the release. A wait
  // started by the press has therefore already lost one frame on return.
  void name_and_accept(const std::string& name) {
    type(name);
    click(254, 144);
  }
  toast* the_toast() const { return one<toast>(); }
  // Gives an empty string when no toast is up, so a comparison with an expected name fails cleanly
  // instead of following a null pointer.
  std::string toast_name() const {
    return the_toast() ? toast::name_of(the_toast()->picture) : "";
  }
  // Binary mode keeps the closing zero and every other byte as stored; a file that cannot be
  // opened reads as empty.
  std::string file_text(const std::string& name) const {
    std::ifstream f(path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
  }
};

TEST_F(Save, ANamedSaveWritesTheLevelAndLoadsBackTheSame) {
  editor_with_layout();
  open_dialog();
  name_and_accept("My Level");
  EXPECT_NE(one<load_image>(), nullptr);
  EXPECT_EQ(world->first<levelmanager>()->nopause, 1);
  // The alarm drops by one a frame. It stands at 120 after the press and the release frame brings
  // it to 119, which is the value read here.
  int wait = one<button_notification_aceptar>()->alarm[0];
  EXPECT_EQ(wait, 119) << "120 frames from the press";
  // Runs 118 frames and leaves the alarm at 1, the last moment at which there must be neither a
  // file nor a write under way.
  run(wait - 1);
  EXPECT_FALSE(exists("My Level.sav"));
  EXPECT_EQ(one<button_notification_aceptar>()->writing(), nullptr);
  run(1);
  // The text is made and handed to the helper thread; the player hears of
  // it only once it is on disk: the busy picture stays and no toast shows.
  ASSERT_NE(one<button_notification_aceptar>()->writing(), nullptr);
  EXPECT_NE(one<load_image>(), nullptr);
  EXPECT_EQ(the_toast(), nullptr);
  EXPECT_NE(one<window_alert>(), nullptr);
  EXPECT_EQ(world->first<levelmanager>()->nopause, 1);
  run(1);
  ASSERT_TRUE(exists("My Level.sav"));
  EXPECT_EQ(toast_name(), "saved");
  EXPECT_EQ(one<window_alert>(), nullptr);
  EXPECT_EQ(one<load_image>(), nullptr);
  run(5);
  EXPECT_EQ(world->first<levelmanager>()->nopause, 0) << "the hold ends 5 frames after the write";

  std::string bytes = file_text("My Level.sav");
  ASSERT_FALSE(bytes.empty());
  // The text ends in one zero byte and has none earlier; the parser below is given everything but
  // that byte.
  EXPECT_EQ(bytes.back(), '\0');
  EXPECT_EQ(bytes.find('\0'), bytes.size() - 1);
  nlohmann::json j = nlohmann::json::parse(bytes.substr(0, bytes.size() - 1));
  // These counts pin the stored layout itself, so a field added or dropped shows here even if
  // read_level() copes with it.
  EXPECT_EQ(j.size(), 3u);
  EXPECT_EQ(j["CONFIGURACION"][0].size(), 7u);
  EXPECT_EQ(j["NIVEL"][0].size(), 12u);

  std::optional<LevelDoc> d = read_level(path("My Level.sav"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->settings.fondo, "bg_snow");
  EXPECT_EQ(d->settings.modo_noche, 1);
  EXPECT_EQ(d->settings.cronometro, 300);
  EXPECT_EQ(d->settings.jugador_x, world->first<pelko_editor>()->x) << "the start marker";
  EXPECT_EQ(d->settings.level_size, world->scene_width);
  ASSERT_EQ(d->ground.size(), 2u);
  EXPECT_EQ(d->ground[1].x_pos, 16);
  EXPECT_EQ(d->ground[1].subimagen, 21);
  ASSERT_EQ(d->objects.size(), 2u);
  EXPECT_EQ(d->objects[0].obj, "obj_block");
  EXPECT_EQ(d->objects[0].sprout_obj, 1) << "block contents survive a named save";
  EXPECT_EQ(d->objects[1].obj, "obj_block_rock");
  EXPECT_EQ(d->objects[1].x_pos, 192);
}

// Both passes share one world and one old.sav: the first leaves the question unanswered and
// cancels, the second opens the dialog again on the untouched file and confirms.
TEST_F(Save, AnExistingNameAsksFirstAndAConfirmedSaveReplacesTheFileInOneStep) {
  editor_with_layout();
  pk::write_file_atomic(path("old.sav"), std::string("{\"old\":1}") + '\0');
  for (bool answer : {false, true}) {
    SCOPED_TRACE(answer ? "confirmed" : "unanswered");
    open_dialog();
    name_and_accept("old");
    ASSERT_EQ(toast_name(), "replace");
    EXPECT_EQ(the_toast()->borrar, path("old.sav"));
    if (!answer) {
      // Long enough for the question to go away by itself, which must count as a refusal: no save
      // starts and the old bytes stay.
      run(141);
      EXPECT_EQ(the_toast(), nullptr);
      EXPECT_EQ(one<load_image>(), nullptr);
      EXPECT_EQ(file_text("old.sav"), std::string("{\"old\":1}") + '\0');
      click(126, 144);  // cancel
      EXPECT_EQ(one<window_alert>(), nullptr);
      continue;
    }
    click(290, 200);  // the question
    ASSERT_NE(one<load_image>(), nullptr);
    for (int i = 0; i < 118; ++i) {
      run(1);
      ASSERT_TRUE(exists("old.sav")) << "the old level is never deleted first (frame " << i << ")";
    }
    // With the same wait as a new name, the text is handed over in the 119th frame and reported in
    // the 120th; 118 + 4 leaves two frames to spare.
    run(4);
    std::optional<LevelDoc> d = read_level(path("old.sav"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->objects.size(), 2u);
    EXPECT_EQ(toast_name(), "saved");
  }
}

TEST_F(Save, NothingToSaveIsRefusedAfterTheWaitAndTheDialogStays) {
  go("rm_editor");
  open_dialog();
  name_and_accept("empty");
  // The alarm runs out in frame 119, so the refusal and the release of the pause are both expected
  // within two more frames.
  run(121);
  EXPECT_FALSE(exists("empty.sav"));
  EXPECT_EQ(toast_name(), "no_elements");
  // The toast is placed in scene coordinates, so its fixed spot in the view has to be shifted by
  // the camera's position.
  EXPECT_EQ(the_toast()->x, world->camera.x + 196);
  EXPECT_EQ(the_toast()->y, world->camera.y + 186);
  EXPECT_NE(one<window_alert>(), nullptr);
  EXPECT_EQ(world->first<levelmanager>()->nopause, 0);
}

TEST_F(Save, NamesThatAreNotAFileNameOrTheAutosavesAreRefusedAndNothingIsWritten) {
  editor_with_layout();
  struct Case {
    const char* name;
    const char* toast;
  } names[] = {{"", "name_missing"},     {"../evil", "bad_name"}, {"a/b", "bad_name"},
               {"a\\b", "bad_name"},     {"..", "bad_name"},      {".", "bad_name"},
               {"...", "bad_name"},        {"tab\tname", "bad_name"},
               // the autosave's own name: the next pause would write over it
               {"2", "autosave_name"}};
  open_dialog();
  for (const Case& c : names) {
    const char* n = c.name;
    SCOPED_TRACE(n);
    // Typing would add to the name left by the last case, so the field and the input's text are
    // both overwritten. The kind needs its full name because the fixture has a member called
    // input.
    world->first<::pelko::input>()->texto = n;
    input.text = n;
    click(254, 144);
    EXPECT_EQ(toast_name(), c.toast);
    EXPECT_EQ(one<load_image>(), nullptr);
    EXPECT_TRUE(std::find(mixer.playing().begin(), mixer.playing().end(), "snd_wrong") !=
                mixer.playing().end());
  }
  // Outlasts the 120 frame wait, so a save wrongly started by one of the names would have left its
  // file by now. The "../evil" case would land in the parent folder, hence the second check.
  run(130);
  EXPECT_TRUE(list_levels(dir.string() + "/").empty());
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "evil.sav"));
}

// A disk that takes no more than a kilobyte per file (the level needs more;
// the message on standard error fits), for as long as it lives.
struct FullDisk {
  rlimit before{};
  FullDisk() {
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignoring it first
    // turns the oversized write into an ordinary error that the game can report.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before);
    // Copying the old limits keeps the hard limit as it was, which lets the destructor raise the
    // soft one again. The limit covers the whole process, the helper thread included.
    rlimit tiny = before;
    tiny.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }
};

TEST_F(Save, AWriteThatFailsKeepsTheOldFileSaysNotSavedAndTheNextTryWorks) {
  enum class Fault { full_disk, no_folder };
  for (Fault fault : {Fault::full_disk, Fault::no_folder}) {
    SCOPED_TRACE(fault == Fault::full_disk ? "full disk" : "no folder");
    world.reset();
    global = Globals{};
    editor_with_layout();
    // A hundred more tiles push the level past the kilobyte that FullDisk allows, and give 2 + 100
    // = 102 tiles in the final check.
    for (int i = 0; i < 100; ++i) world->create("ground", 64 + 16.0 * i, 416);
    std::string old = std::string("{\"old\":1}") + '\0';
    pk::write_file_atomic(path("full.sav"), old);
    std::string folder = global.directorio;
    // A level folder that cannot be made: a file stands where its parent
    // should be.
    std::filesystem::path blocker = dir / "blocker";
    if (fault == Fault::no_folder) {
      pk::write_file_atomic(blocker.string(), "x");
      global.directorio = (blocker / "levels").string() + "/";
    }
    open_dialog();
    name_and_accept("full");
    // With the folder redirected there is no full.sav at the target, so the question comes up just
    // in the full disk case.
    if (fault == Fault::full_disk) click(290, 200);  // replace it
    // Spends most of the wait before the limit is set. The 25 frames below reach frame 125, past
    // the hand-over at 119 and the report after it.
    run(100);
    std::string err;
    {
      std::optional<FullDisk> full;
      if (fault == Fault::full_disk) full.emplace();
      testing::internal::CaptureStderr();
      run(25);
      err = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(file_text("full.sav"), old);
    EXPECT_EQ(toast_name(), "not_saved");
    EXPECT_NE(err.find("full.sav"), std::string::npos) << err;
    EXPECT_EQ(one<load_image>(), nullptr);
    EXPECT_EQ(world->first<levelmanager>()->nopause, 0);
    ASSERT_NE(one<window_alert>(), nullptr) << "the dialog stays for another try";

    // The fault mended, the same dialog saves.
    global.directorio = folder;
    run(100);  // the notice goes
    // The name is still in the field, so accept alone is enough. The folder is back and holds the
    // old full.sav, so both cases are asked about replacing it.
    click(254, 144);
    ASSERT_EQ(toast_name(), "replace");
    click(290, 200);
    run(125);
    EXPECT_EQ(toast_name(), "saved");
    std::optional<LevelDoc> d = read_level(path("full.sav"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ground.size(), 102u);
    // Clears the way for the next pass; removing a path that does not exist, as in the full disk
    // case, is not an error.
    std::filesystem::remove(blocker);
    std::filesystem::remove(path("full.sav"));
  }
}

TEST_F(Save, AtAWindowTheNoticeComesInTheFirstFrameThatFindsTheFileOnDisk) {
  editor_with_layout();
  set_save_notice(SaveNotice::when_done);
  open_dialog();
  name_and_accept("window");
  run(one<button_notification_aceptar>()->alarm[0] - 1);
  // The helper thread has a long file to write first.
  auto ahead = pk::write_file_in_background(path("ahead.bin"), std::string(size_t(48) << 20, 'x'));
  run(1);  // the frame of the hand-over
  // Holding a share of the job keeps it readable below, after the dialog and its button have gone.
  std::shared_ptr<const pk::BackgroundWrite> job = one<button_notification_aceptar>()->writing();
  ASSERT_NE(job, nullptr);
  // Frames that end with the write still going never say it is saved.
  for (int i = 0; i < 3; ++i) {
    run(1);
    // The write may end partway through a frame, and then the notice may or may not be up yet, so
    // the checks stop there.
    if (job->done()) break;
    EXPECT_EQ(the_toast(), nullptr);
    EXPECT_NE(one<load_image>(), nullptr) << "the busy picture stays while the file is written";
    EXPECT_NE(one<window_alert>(), nullptr);
  }
  // Waiting on the job first makes the next frame certain to find the file on disk, however slow
  // the machine is.
  job->wait();
  run(1);
  // The mode is not part of the world, so it is put back for tests that count on the notice one
  // frame after the hand-over.
  set_save_notice(SaveNotice::next_frame);
  EXPECT_TRUE(job->ok());
  EXPECT_EQ(toast_name(), "saved");
  EXPECT_EQ(one<load_image>(), nullptr);
  EXPECT_EQ(one<window_alert>(), nullptr);
  std::optional<LevelDoc> d = read_level(path("window.sav"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->objects.size(), 2u);
}

TEST_F(Save, QuittingWhileASaveRunsWritesTheWholeLevel) {
  enum class When { in_the_wait, while_written };
  for (When when : {When::in_the_wait, When::while_written}) {
    SCOPED_TRACE(when == When::in_the_wait ? "in the wait" : "while written");
    world.reset();
    global = Globals{};
    // A file left by the first pass would bring up the replace question and could also pass for
    // the second pass's result.
    std::filesystem::remove(path("quit.sav"));
    editor_with_layout();
    open_dialog();
    name_and_accept("quit");
    std::shared_ptr<const pk::BackgroundWrite> ahead;
    if (when == When::in_the_wait) {
      run(60);  // the busy picture shows; the text is not made yet
      ASSERT_EQ(one<button_notification_aceptar>()->writing(), nullptr);
    } else {
      run(one<button_notification_aceptar>()->alarm[0] - 1);
      // The helper thread has a long file to write first, so the level is
      // still on its way when the game ends.
      ahead = pk::write_file_in_background(path("ahead.bin"), std::string(size_t(48) << 20, 'x'));
      run(1);  // the frame of the hand-over
      ASSERT_NE(one<button_notification_aceptar>()->writing(), nullptr);
    }
    // Fetched before the end and read after it, so the button must stay in memory through end().
    button_notification_aceptar* accept = one<button_notification_aceptar>();
    world->end();
    std::shared_ptr<const pk::BackgroundWrite> job = accept->writing();
    ASSERT_NE(job, nullptr);
    // Nothing waits between end() and this check: end() itself has to make the text if the alarm
    // was still running, and see the write through.
    EXPECT_TRUE(job->done());
    EXPECT_TRUE(job->ok());
    if (ahead) {
      EXPECT_TRUE(ahead->done());
    }
    std::optional<LevelDoc> d = read_level(path("quit.sav"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ground.size(), 2u);
    EXPECT_EQ(d->objects.size(), 2u);
  }
}

TEST_F(Save, PressesOnTheMenuTheChooserAndTheDialogPaintNothingBehindThem) {
  go("rm_editor");
  run(100);
  click(75, 12);  // the question-block card
  ASSERT_EQ(world->first<cursor>()->item_add, "block");
  click(200, 120);  // a block is painted where nothing is open
  // Each painted block also leaves one record, so this count serves for both kinds when they are
  // compared after the dialog closes.
  const int blocks = count<block>();
  ASSERT_EQ(blocks, 1);
  click(369, 50);  // the menu button
  click(155, 151);  // save/load
  ASSERT_NE(one<panel_save_load>(), nullptr);
  click(264, 78);  // save
  ASSERT_NE(one<window_alert>(), nullptr);
  click(150, 100);  // the name field
  click(254, 144);  // accept with no name
  click(126, 144);  // cancel, once the notice is gone
  run(100);
  click(126, 144);
  EXPECT_EQ(one<window_alert>(), nullptr);
  EXPECT_EQ(count<block>(), blocks);
  EXPECT_EQ(count<restart_edition>(), blocks);
  // Lies 50 pixels from the first block, well over a 16 pixel cell, so the press adds a block
  // instead of meeting the old one.
  click(250, 120);  // and painting goes on once all is closed
  EXPECT_EQ(count<block>(), blocks + 1);
}

TEST_F(Save, TheNameStopsGrowingAt178PixelsButBackspaceStillWorks) {
  go("rm_editor");
  open_dialog();
  ::pelko::input* f = one<::pelko::input>();
  for (int i = 0; i < 80; ++i) type("W");
  std::string full = f->texto;
  EXPECT_LT(full.size(), 80u);
  // text_width() measures in the font currently set, so the game's font has to be chosen before
  // the widths are compared.
  world->draw.font = global.font;
  // A letter is taken while the text is still under 178 pixels, so the last one may cross the
  // line. With letters 10 wide, 17 give 170, the 18th makes 180 and the 19th is refused.
  EXPECT_GE(world->draw.text_width(full), 178);
  std::string shorter = full.substr(0, full.size() - 1);
  EXPECT_LT(world->draw.text_width(shorter), 178);
  input.raw_key(pk::vk::backspace, true);
  run(1);
  input.raw_key(pk::vk::backspace, false);
  run(1);
  EXPECT_EQ(f->texto, shorter);
}

TEST_F(Save, TwoQuickAcceptPressesStartOneSave) {
  editor_with_layout();
  open_dialog();
  name_and_accept("twice");
  click(254, 144);
  EXPECT_EQ(count<load_image>(), 1);
  // The second click costs two frames and must not restart the wait: 119 - 2 = 117, where a
  // restart would read 119 again.
  EXPECT_EQ(one<button_notification_aceptar>()->alarm[0], 119 - 2);
}

}  // namespace
}  // namespace pelko::test
