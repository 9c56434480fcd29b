// The night variant of a level: the backdrop shows the theme's night picture
// and the ground its night colour, while every rule still sees the theme.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "game/globals.h"
#include "game/context.h"
#include "terrain/ground.h"
#include "terrain/ground2.h"

namespace pelko::test {
namespace {

TEST(Night, TheBackdropShowsTheNightPictureAndTheThemeStays) {
  for (const char* theme : {"bg_snow", "bg_sky", "bg_castle"}) {
    SCOPED_TRACE(theme);
    global = Globals{};
    LevelScene s(true);
    pk::Background& b = s.w().backgrounds[0];
    b.picture = theme;
    b.visible = true;
    global.modo_noche = 1;
    s.run(1);
    EXPECT_EQ(b.shown, std::string(theme) + "_night");
    EXPECT_EQ(b.picture, theme);
    EXPECT_TRUE(level_of(s.w()).theme_is(theme));
    if (s.w().assets.find_sprite(theme)) {
      EXPECT_NE(s.w().assets.find_sprite(b.shown), nullptr);
    }
    // Another theme chosen at night follows at once; day shows the day picture.
    b.picture = "bg_desert";
    s.run(1);
    EXPECT_EQ(b.shown, "bg_desert_night");
    global.modo_noche = 0;
    s.run(1);
    EXPECT_EQ(b.shown, "");
    EXPECT_EQ(b.picture, "bg_desert");
  }
}

TEST(Night, GroundTilesAreDrawnDarkerAndCoolerAtNight) {
  global = Globals{};
  LevelScene s(false);
  auto* g = s.w().create<ground>(64, 320);
  auto* g2 = s.w().create<ground2>(96, 320);
  for (pk::Instance* i : {static_cast<pk::Instance*>(g), static_cast<pk::Instance*>(g2)}) {
    global.modo_noche = 0;
    i->on_draw();
    EXPECT_EQ(i->image_blend, pk::c_white);
    global.modo_noche = 1;
    i->on_draw();
    pk::Color c = i->image_blend;
    int r = int(c >> 16 & 255), gr = int(c >> 8 & 255), bl = int(c & 255);
    EXPECT_LT(r, 200);
    EXPECT_LT(gr, 200);
    EXPECT_GT(bl, r) << "cooler: blue stays above red";
  }
}

}  // namespace
}  // namespace pelko::test
