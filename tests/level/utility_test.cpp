// Zero-padded numbers, the off-camera test and the combo scale.
#include "game/utility.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/globals.h"
#include "game/sounds.h"
#include "level/explosion.h"
#include "stand_ins.h"

namespace pelko::test {
namespace {

// The digit count is a least width, not a limit: 123 with 2 stays 123, and a count of zero or less
// adds nothing. Fractions are rounded before padding, so 6.6 becomes 7 and then 07. The minus sign
// stands in front and takes no place in the count, so -4 with 3 is -004. NaN and infinity are
// written as zero.
TEST(StringAddZeros, PadsToTheGivenDigits) {
  struct Case {
    double value;
    int digits;
    const char* want;
  } cases[] = {
      {7, 2, "07"},
      {5, 2, "05"},
      {123, 2, "123"},
      {100, 2, "100"},
      {0, 2, "00"},
      {42, 0, "42"},
      {3, 5, "00003"},
      {6.6, 2, "07"},
      {-4, 3, "-004"},
      {9, -1, "9"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "00"},
      {std::numeric_limits<double>::infinity(), 2, "00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(string_add_zeros(c.value, c.digits), c.want) << c.value << " with " << c.digits;
}

// The box's last pixel is 15 right of its left edge. At dx -31 that pixel is at -16 and still
// counts as near; at -32 it is at -17 and the box is out. On the far side the left edge alone
// decides: 384 + 16 is near, 384 + 17 is out.
TEST(OutsideView, OnlyWhenWhollyMoreThan16PixelsOut) {
  LevelScene s(false, 600, 300, 2000, 600);
  s.run(1);
  const pk::Camera& c = s.w().camera;
  struct Case {
    double dx, dy;  // the box's top-left relative to the camera's corner
    bool out;
  } cases[] = {
      {100, 100, false},       // in view
      {-16 - 15, 100, false},  // right edge exactly 16 left of the view
      {-16 - 16, 100, true},   // one more pixel
      {384 + 16, 100, false},  // left edge 16 right of the view
      {384 + 17, 100, true},  {100, -16 - 15, false}, {100, -16 - 16, true}, {100, 216 + 16, false},
      {100, 216 + 17, true},  {-40, -40, true},  // diagonal corner, wholly out
  };
  // One instance is moved through all the cases with no frame run in between, so the camera corner
  // that the offsets start from stays put.
  pk::Instance* b = s.w().create(bystander::desc(), 0, 0);
  for (const Case& k : cases) {
    b->x = c.x + k.dx;
    b->y = c.y + k.dy;
    EXPECT_EQ(outside_view(*b), k.out) << k.dx << "," << k.dy;
  }
}

TEST(Musicalscale, ClimbsTheLadderThenGivesExtraLives) {
  // The sounds expected with style 2, by number of earlier defeats. The kicks run out at the
  // seventh defeat, so the last entries repeat snd_kick7.
  const char* orlan[] = {"snd_kick",  "snd_kick2", "snd_kick3", "snd_kick4", "snd_kick5",
                         "snd_kick6", "snd_kick7", "snd_kick7", "snd_kick7"};
  for (int style : {1, 2}) {
    LevelScene s(false);
    for (const char* n : {"snd_kick", "snd_kick2", "snd_kick3", "snd_kick4", "snd_kick5",
                          "snd_kick6", "snd_kick7", "snd_step_on_enemy"})
      s.add_sound(n);
    global.apariencia = style;
    pk::Instance& victim = *s.w().create(bystander::desc(), 100.3, 50.6);
    // Lives outside the loop because each call reads the count the last one left and raises it by
    // one; that count picks the rung.
    double hitpoint = 0;
    for (int k = 0; k < 9; ++k) {
      // Defeats eight and nine expect the same snd_kick7, so a sound left over from the call
      // before would hide a missing one.
      s.w().audio.stop_all();
      int before = s.count("score");
      // Taken before the call, so that created_since returns just what this defeat made.
      int first_new = s.w().next_id();
      musicalscale(s.w(), hitpoint, victim, true);
      EXPECT_EQ(hitpoint, k + 1);
      EXPECT_EQ(s.count("score"), before + 1);
      // The popup shows the rung of this defeat: 200 .. 8000, then extra lives.
      static const char* const rungs[] = {"spr_score_200",  "spr_score_400",  "spr_score_800",
                                          "spr_score_1000", "spr_score_2000", "spr_score_4000",
                                          "spr_score_8000", "spr_score_1up"};
      std::vector<pk::Instance*> made = s.w().created_since(first_new);
      ASSERT_EQ(made.size(), 1u);
      // From k = 7 on the popup stays at the last rung, the extra life.
      EXPECT_TRUE(shows(*made[0], rungs[std::min(k, 7)])) << "defeat " << k;
      // Style 1 is the other way round: the stomp sound for k = 0 to 6, and snd_kick7 only once
      // the ladder is used up.
      const char* want = style == 1 ? (k < 7 ? "snd_step_on_enemy" : "snd_kick7") : orlan[k];
      EXPECT_TRUE(s.w().audio.is_playing(want)) << "style " << style << " defeat " << k;
      // From the eighth defeat on the real popup is an extra life and plays
      // its own jingle beside the kick.
      std::vector<std::string> playing = s.w().audio.playing();
      // Erasing does nothing when the jingle is absent, so one count fits every defeat: exactly
      // one kick or stomp and nothing else.
      std::erase(playing, std::string("snd_1up"));
      EXPECT_EQ(playing.size(), 1u) << "style " << style << " defeat " << k;
    }
  }
}

TEST(Musicalscale, PopupSitsOverTheVictimsCentreAndCanBeSilent) {
  LevelScene s(false);
  s.add_sound("snd_kick");
  // Box 100.3 .. 116.3: edges 100 and 116, centre 108.
  pk::Instance& victim = *s.w().create(bystander::desc(), 100.3, 50.6);
  double hitpoint = 0;
  musicalscale(s.w(), hitpoint, victim, false);
  pk::Instance* pop = s.w().first<score>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(double(pop->x), 100);
  // The y of 50.6 is rounded up to 51, not cut to 50.
  EXPECT_EQ(double(pop->y), 51);
  // The kick is loaded, and the last argument of the call is what switches the sound off.
  EXPECT_TRUE(s.w().audio.playing().empty());
}

TEST(Explosion, BangsInViewAndIsSilentFarOffIt) {
  struct Case {
    double dx;  // from the view's left edge
    bool heard;
  } cases[] = {{100, true}, {-200, false}, {384 + 200, false}};
  for (const Case& k : cases) {
    // A new scene for each case, so a bang heard in one cannot still be playing in the next.
    LevelScene s(false);
    s.add_sound(snd::explode_sound());
    s.run(1);
    const pk::Camera& c = s.w().camera;
    s.w().create<explosion>(c.x + k.dx, c.y + 100);
    // No frame runs after the creation, so the explosion has to choose between bang and silence
    // while it is being created, from the position it is given.
    EXPECT_EQ(s.w().audio.is_playing(snd::explode_sound()), k.heard) << k.dx;
    EXPECT_EQ(s.w().audio.playing().size(), k.heard ? 1u : 0u) << k.dx;
  }
}

}  // namespace
}  // namespace pelko::test
