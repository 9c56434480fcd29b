#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>

#include "editor/pelko_editor.h"
#include "game/restart_edition.h"
#include "level/levelmanager.h"
#include "storage/notices.h"
#include "storage/save_dialog.h"
#include "support/menu_world.h"

namespace pelko::test {
namespace {

class Save : public MenuTest {
 protected:
  // The editor with a small layout: two ground tiles and two records, one a
  // question block holding a mushroom.
  void editor_with_layout() {
    go("rm_editor");
    run(100);  // past the start banner, which holds the scene still
    for (double gx : {0.0, 16.0})
      if (pk::Instance* t = world->create("ground", gx, 400)) t->image_index = 21;
    auto* r = world->create<restart_edition>(160, 320);
    r->obj = "obj_block";
    r->x_pos = 160;
    r->y_pos = 320;
    r->sprout_obj = 1;
    auto* r2 = world->create<restart_edition>(192, 320);
    r2->obj = "obj_block_rock";
    r2->x_pos = 192;
    r2->y_pos = 320;
    world->backgrounds[0].picture = "bg_snow";
    global.modo_noche = 1;
  }
  void open_dialog() {
    world->create<panel_save_load>(0, 0);
    run(1);
    click(264, 78);  // save
    ASSERT_NE(one<window_alert>(), nullptr);
  }
  void name_and_accept(const std::string& name) {
    type(name);
    click(254, 144);
  }
  toast* the_toast() const { return one<toast>(); }
  std::string toast_name() const {
    return the_toast() ? toast::name_of(the_toast()->picture) : "";
  }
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
  int wait = one<button_notification_aceptar>()->alarm[0];
  EXPECT_EQ(wait, 119) << "120 frames from the press";
  run(wait - 1);
  EXPECT_FALSE(exists("My Level.sav"));
  run(1);
  ASSERT_TRUE(exists("My Level.sav"));
  EXPECT_EQ(toast_name(), "saved");
  EXPECT_EQ(one<window_alert>(), nullptr);
  EXPECT_EQ(one<load_image>(), nullptr);

  std::string bytes = file_text("My Level.sav");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\0');
  EXPECT_EQ(bytes.find('\0'), bytes.size() - 1);
  nlohmann::json j = nlohmann::json::parse(bytes.substr(0, bytes.size() - 1));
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
  run(121);
  EXPECT_FALSE(exists("empty.sav"));
  EXPECT_EQ(toast_name(), "no_elements");
  EXPECT_EQ(the_toast()->x, world->camera.x + 196);
  EXPECT_EQ(the_toast()->y, world->camera.y + 186);
  EXPECT_NE(one<window_alert>(), nullptr);
  EXPECT_EQ(world->first<levelmanager>()->nopause, 0);
}

TEST_F(Save, NamesThatAreNotAFileNameAreRefusedAndNothingIsWritten) {
  editor_with_layout();
  const char* names[] = {"", "../evil", "a/b", "a\\b", "..", ".", "...", "tab\tname"};
  open_dialog();
  for (const char* n : names) {
    SCOPED_TRACE(n);
    world->first<::pelko::input>()->texto = n;
    input.text = n;
    click(254, 144);
    EXPECT_EQ(toast_name(), *n ? "bad_name" : "name_missing");
    EXPECT_EQ(one<load_image>(), nullptr);
    EXPECT_TRUE(std::find(mixer.playing().begin(), mixer.playing().end(), "snd_wrong") !=
                mixer.playing().end());
  }
  run(130);
  EXPECT_TRUE(list_levels(dir.string() + "/").empty());
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "evil.sav"));
}

TEST_F(Save, AWriteThatFailsKeepsTheOldFileAndSaysNotSaved) {
  editor_with_layout();
  for (int i = 0; i < 100; ++i) world->create("ground", 64 + 16.0 * i, 416);
  std::string old = std::string("{\"old\":1}") + '\0';
  pk::write_file_atomic(path("full.sav"), old);
  open_dialog();
  name_and_accept("full");
  click(290, 200);
  run(100);
  // A disk that takes no more than a kilobyte per file (the level needs more;
  // the message on standard error fits).
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit tiny = before;
  tiny.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &tiny);
  testing::internal::CaptureStderr();
  run(25);
  std::string err = testing::internal::GetCapturedStderr();
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(file_text("full.sav"), old);
  EXPECT_EQ(toast_name(), "not_saved");
  EXPECT_NE(err.find("full.sav"), std::string::npos) << err;
  EXPECT_NE(one<window_alert>(), nullptr) << "the dialog stays for another try";
}

TEST_F(Save, TheNameStopsGrowingAt178PixelsButBackspaceStillWorks) {
  go("rm_editor");
  open_dialog();
  ::pelko::input* f = one<::pelko::input>();
  for (int i = 0; i < 80; ++i) type("W");
  std::string full = f->texto;
  EXPECT_LT(full.size(), 80u);
  world->draw.font = global.font;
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
  EXPECT_EQ(one<button_notification_aceptar>()->alarm[0], 119 - 2);
}

}  // namespace
}  // namespace pelko::test
