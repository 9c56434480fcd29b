// A headless world started the way the program starts it: the game's scenes,
// a working folder of its own, and a drawing surface that remembers where the
// scene image was put.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/world.h"
#include "shell/game.h"
#include "game/globals.h"
#include "shell/persistent.h"
#include "support/test_world.h"

namespace pelko::test {

struct RecordingGfx : pk::NullGfx {
  struct Put {
    double x = -1, y = -1, w = -1, h = -1;
    bool blend = true;
  } last;
  pk::Target target = pk::Target::Scene;
  // This frame's black screen cover (-1: none) and opaque full-view pictures.
  double cover_alpha = -1;
  int opaque_pictures = 0;
  // Small pictures (glyphs, keys) drawn into the scene image this frame.
  struct Pic {
    double x, y;
    int w, h;
  };
  std::vector<Pic> pics;
  void begin_frame() override {
    cover_alpha = -1;
    opaque_pictures = 0;
    pics.clear();
  }
  void set_target(pk::Target t) override { target = t; }
  void scene_to_screen(double x, double y, double w, double h, bool blend) override {
    last = {x, y, w, h, blend};
  }
  void rect(double x1, double y1, double x2, double y2, pk::Color c, double a, bool) override {
    if (target == pk::Target::Screen && c == pk::c_black && x1 <= 0 && y1 <= 0 &&
        x2 >= screen_w() && y2 >= screen_h())
      cover_alpha = a;
  }
  void image(const pk::Image& img, double x, double y, double, double, double, double, double,
             pk::Color, double, bool, bool blend) override {
    if (!blend && img.w == 384 && img.h == 216 && x == 0 && y == 0) ++opaque_pictures;
    if (target == pk::Target::Scene && img.w < 64) pics.push_back({x, y, img.w, img.h});
  }
};

class ShellTest : public ::testing::Test {
 protected:
  RecordingGfx gfx;
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  pk::Input input;
  pk::Window window;
  std::unique_ptr<pk::World> world;
  std::filesystem::path dir;
  StartOptions opt;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = std::filesystem::temp_directory_path() /
          ("pelko_shell_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    opt.data_dir = dir.string();
    ::pelko::global = ::pelko::Globals{};
  }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(dir);
  }

  // Makes the world and registers the game; scenes can be added before start.
  pk::World& make() {
    world = std::make_unique<pk::World>(gfx, mixer, input, window, shared_assets());
    register_game(*world, opt);
    return *world;
  }
  // Starts the game in its first scene, as the program does.
  pk::World& boot() {
    if (!world) make();
    world->start(first_scene());
    start_game(*world, opt);
    return *world;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world->step();
  }
  persistent& ctl() {
    persistent* p = controller(*world);
    EXPECT_NE(p, nullptr);
    return *p;
  }
  std::string settings_file() const { return (dir / "Settings.dat").string(); }
  void write_settings_text(const std::string& text) {
    std::ofstream f(settings_file(), std::ios::binary);
    f << text;
  }
  std::string read_settings_text() const {
    std::ifstream f(settings_file(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
};

}  // namespace pelko::test
