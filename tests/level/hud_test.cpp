// The head-up display: what is drawn where, read back from a recording
// drawing surface.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "level_fixture.h"
#include "game/globals.h"

namespace pelko::test {
namespace {

struct Drawn {
  const pk::Image* img;
  double x, y, xs, ys;
};

class RecordingGfx : public pk::NullGfx {
 public:
  std::vector<Drawn> calls;
  void begin_frame() override { calls.clear(); }
  void image(const pk::Image& img, double x, double y, double, double, double xs, double ys, double,
             pk::Color, double, bool, bool) override {
    calls.push_back({&img, x, y, xs, ys});
  }
};

// The HUD font: the game's own when it is loaded, else plain digit blocks.
const pk::Font& digits_font() {
  pk::Assets& a = shared_assets();
  if (const pk::Font* f = a.font("wdigits")) return *f;
  pk::Sprite s;
  s.name = "spr_test_digits";
  s.w = 5;
  s.h = 7;
  for (int i = 0; i < 10; ++i) s.frames.push_back(pk::Image(5, 7, 0xFFFFFFFF));
  s.build_masks();
  pk::Font f;
  f.glyphs = a.add_sprite(std::move(s));
  f.chars = "0123456789";
  a.add_font("wdigits", f);
  return *a.font("wdigits");
}

struct HudScene {
  RecordingGfx gfx;
  pk::Mixer mixer{std::make_unique<pk::SilentDevice>()};
  pk::Input input;
  pk::Window window;
  pk::World world{gfx, mixer, input, window, shared_assets()};
  const pk::Font& font = digits_font();

  HudScene(double px, std::function<void()> before = {}) {
    ::pelko::global = Globals{};
    ::pelko::register_game(world, {});
    if (!pk::KindRegistry::get().by_name("pelko")) pk::KindRegistry::get().add(pelko::desc());
    if (before) before();
    pk::SceneDef s;
    s.name = "rm_guardabot_play";
    s.width = 3000;
    s.height = 216;
    s.instances = {{"levelmanager", px, 100}, {"pelko", px, 100}};
    world.add_scene(s);
    world.start(s.name);
    // Only the HUD is under test: the player draws nothing here.
    if (pelko* p = world.first<pelko>()) p->visible = false;
  }
  // The digits drawn in this frame, by their row (y) and their first x.
  struct Text {
    std::string s;
    double x, xs, ys;
  };
  std::map<double, Text> texts() const {
    std::map<double, Text> out;
    const pk::Sprite* g = font.glyphs;
    for (const Drawn& d : gfx.calls)
      for (int i = 0; i < g->count(); ++i)
        if (d.img == &g->frames[size_t(i)]) {
          double left = i < int(font.lefts.size()) ? font.lefts[size_t(i)] : 0;
          auto [it, fresh] = out.try_emplace(d.y, Text{"", d.x + left * d.xs, d.xs, d.ys});
          it->second.s += font.chars[size_t(i)];
          (void)fresh;
        }
    return out;
  }
  bool drew_at(double x, double y) const {
    for (const Drawn& d : gfx.calls)
      if (d.x == x && d.y == y) return true;
    return false;
  }
};

TEST(Hud, ResourceCountersInAColumnWithTwoDigitsAndTheStageLarge) {
  HudScene h(200, [] {
    global.madera = 7;
    global.smile = 12;
    global.piedra = 0;
    global.diamante = 345;
    global.fuego_verde = 3;
    global.nivel = 4;
  });
  h.world.step();
  auto t = h.texts();
  struct Row {
    double y;
    const char* text;
  } rows[] = {{33, "07"}, {43, "12"},   {53, "00"},  {63, "00"},  {73, "00"}, {83, "00"},
              {93, "00"}, {103, "345"}, {113, "00"}, {123, "00"}, {133, "03"}};
  for (const Row& r : rows) {
    ASSERT_TRUE(t.count(r.y)) << "no counter at y " << r.y;
    EXPECT_EQ(t[r.y].s.substr(0, std::string(r.text).size()), r.text) << "y " << r.y;
    EXPECT_EQ(t[r.y].x, 22) << "y " << r.y;
    EXPECT_TRUE(h.drew_at(12, r.y)) << "icon at y " << r.y;
  }
  // The stage shares the first row's height: 2 times wide, 3 times tall at x 182.
  bool stage = false;
  for (const Drawn& d : h.gfx.calls)
    if (d.x >= 182 && d.y == 33 && d.xs == 2 && d.ys == 3) stage = true;
  EXPECT_TRUE(stage);
}

TEST(Hud, FollowsTheCamera) {
  HudScene h(1500);
  h.world.step();
  h.world.step();
  ASSERT_GT(h.world.camera.x, 0);
  auto t = h.texts();
  // Drawn in scene space at the camera: on screen it stays put.
  ASSERT_TRUE(t.count(33));
  EXPECT_EQ(t[33].x, 22);
}

TEST(Hud, ClassicHudWhenLivesAreCounted) {
  for (double style : {1.0, 2.0}) {
    HudScene h(200, [style] {
      global.lives = 3;
      global.apariencia = style;
    });
    h.world.step();
    EXPECT_TRUE(h.texts().empty()) << "no resource counters";
    EXPECT_TRUE(h.drew_at(11, 6)) << "face";
    EXPECT_TRUE(h.drew_at(68, 8)) << "lives counter";
    EXPECT_TRUE(h.drew_at(15, 25)) << "coin";
    EXPECT_EQ(h.drew_at(15, 40), style == 1) << "the run meter only in the vetra style";
  }
}

// Each picture has a frame for every value that picks its frame, so no value
// of the game shows a wrong or missing picture.
TEST(Hud, EveryPictureHasAFrameForEachValue) {
  struct Case {
    const char* sprite;
    int frames;  // values 0 .. frames - 1
  } cases[] = {
      {"spr_hud_resources", 11},  // the eleven resource counters
      {"spr_hud_face", 4},        // the characters 0..3
      {"spr_hud_lives", 4},       // 0..3 extra lives earned
      {"spr_hud_pmeter", 8},      // the meter 0..7
      {"spr_hud_coin", 1},
  };
  for (const Case& c : cases) {
    const pk::Sprite* s = shared_assets().find_sprite(c.sprite);
    ASSERT_NE(s, nullptr) << c.sprite;
    EXPECT_EQ(s->count(), c.frames) << c.sprite;
    for (int f = 0; f < s->count(); ++f) {
      int opaque = 0;
      const pk::Image& img = s->frames[size_t(f)];
      for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) opaque += (img.at(x, y) >> 24) != 0;
      EXPECT_GT(opaque, 0) << c.sprite << " frame " << f;
    }
  }
}

TEST(Hud, NothingWhileEditing) {
  HudScene h(200);
  h.world.first<levelmanager>()->editor = 1;
  global.timer = 300;
  h.world.step();
  EXPECT_TRUE(h.gfx.calls.empty());
  EXPECT_EQ(global.timer, 300) << "the clock is pinned only in play";
}

}  // namespace
}  // namespace pelko::test
