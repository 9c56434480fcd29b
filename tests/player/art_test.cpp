// The player's art as the game loads it: every strip the pose rules can pick
// exists with the frames they index, and the masks keep the box bottom 32 px
// below the origin.
#include "fixture.h"
#include "player/forms.h"

namespace pelko::test {
namespace {

// One strip answers for the whole set. The tests that need real art skip when it is missing
// instead of failing.
bool art_loaded() { return shared_assets().find_sprite("pelko_big_walk") != nullptr; }

// Pose and form give the strip's base name, character and appearance turn it into the name to look
// up. The result is null when there is no such strip, so a caller that reads frames from it relies
// on the strip being there.
const pk::Sprite* look(Pose pose, double form, double character, double appearance = 2) {
  return shared_assets().find_sprite(look_name(pose_strip(pose, form), character, appearance));
}

// Pixels where one picture is drawn and the other is not: the silhouettes.
int shape_difference(const pk::Image& a, const pk::Image& b) {
  // A pixel counts as drawn at any alpha above 0. The loop runs over a's size and reads b at the
  // same places, so both pictures must be equally large.
  int n = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) n += ((a.at(x, y) >> 24) != 0) != ((b.at(x, y) >> 24) != 0);
  return n;
}
// Pixels drawn in both pictures in clearly different colours.
int colour_difference(const pk::Image& a, const pk::Image& b) {
  int n = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      uint32_t p = a.at(x, y), q = b.at(x, y);
      // A pixel clear in either picture is a matter of shape and is left to shape_difference().
      if (!(p >> 24) || !(q >> 24)) continue;
      int d = 0;
      // The three channel differences are added, 0 to 765 in all. A shift of 32 in each channel
      // makes 96 and does not count yet; one step more does.
      for (int sh : {0, 8, 16}) d += std::abs(int((p >> sh) & 255) - int((q >> sh) & 255));
      n += d > 96;
    }
  return n;
}

TEST(PlayerArt, EveryStripOfEveryFormHasTheFramesThePosesUse) {
  if (!art_loaded()) GTEST_SKIP() << "the art files are not loaded in this build";
  struct Need {
    Pose pose;
    int frames;
  };
  // The least number of frames for each pose; a strip may have more. Climb and hold need three
  // because the pose rules also show their frame 2.
  const Need needs[] = {{Pose::walk, 4}, {Pose::run, 4},  {Pose::jump, 1},      {Pose::runjump, 1},
                        {Pose::drop, 1}, {Pose::skid, 1}, {Pose::climb, 3},     {Pose::swim, 2},
                        {Pose::hold, 3}, {Pose::duck, 1}, {Pose::duck_hold, 1}, {Pose::warp, 2},
                        {Pose::kick, 1}, {Pose::goal, 1}, {Pose::slide, 1},     {Pose::shoot, 2}};
  for (double character : {0.0, 1.0, 2.0, 3.0})
    for (double appearance : {1.0, 2.0})
      for (double form : {0.0, 1.0, 2.0, 3.0}) {
        for (const Need& n : needs) {
          std::string name = look_name(pose_strip(n.pose, form), character, appearance);
          const pk::Sprite* s = shared_assets().find_sprite(name);
          // Fatal, as the checks after it read through the pointer.
          ASSERT_NE(s, nullptr) << name;
          EXPECT_GE(s->count(), n.frames) << name;
          // The origin is 8 columns in and on the top row of a 32-pixel picture, so an instance
          // placed 32 above a floor has its feet on it. A strip with another origin would make the
          // player jump when the pose changes.
          EXPECT_EQ(s->xorig, 8) << name;
          EXPECT_EQ(s->yorig, 0) << name;
          EXPECT_EQ(s->h, 32) << name;
        }
        // The standing strip is looked up separately because it is chosen by form alone and is not
        // in the table of poses.
        std::string idle = look_name(idle_strip(form), character, appearance);
        const pk::Sprite* s = shared_assets().find_sprite(idle);
        ASSERT_NE(s, nullptr) << idle;
        EXPECT_GE(s->count(), 2) << idle;
      }
}

TEST(PlayerArt, TheFourCharactersDifferInShapeAndColour) {
  if (!art_loaded()) GTEST_SKIP() << "the art files are not loaded in this build";
  for (double form : {0.0, 1.0})
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) {
        // Starting b after a takes each pair once, six for the four characters. The same frame of
        // the same pose is compared, so the difference comes from the character and not from the
        // movement.
        const pk::Image& p = look(Pose::walk, form, a)->frames[0];
        const pk::Image& q = look(Pose::walk, form, b)->frames[0];
        SCOPED_TRACE(testing::Message() << "form " << form << ": " << character_name(a) << " and "
                                        << character_name(b));
        EXPECT_GE(shape_difference(p, q), 8);
        EXPECT_GE(colour_difference(p, q), 40);
      }
}

TEST(PlayerArt, FormsDifferInMoreThanColour) {
  if (!art_loaded()) GTEST_SKIP() << "the art files are not loaded in this build";
  for (double character : {0.0, 1.0, 2.0, 3.0})
    for (double appearance : {1.0, 2.0})
      for (Pose pose : {Pose::walk, Pose::jump})
        for (int a = 0; a < 4; ++a)
          for (int b = a + 1; b < 4; ++b) {
            SCOPED_TRACE(testing::Message() << character_name(character) << " style " << appearance
                                            << " forms " << a << " and " << b << " pose " << int(pose));
            // Only outlines are compared, so a form that was merely recoloured would give 0 and
            // fail.
            EXPECT_GE(shape_difference(look(pose, a, character, appearance)->frames[0],
                                       look(pose, b, character, appearance)->frames[0]),
                      4);
          }
}

TEST(PlayerArt, PosesReadApartFromWalkingAndFromEachOther) {
  if (!art_loaded()) GTEST_SKIP() << "the art files are not loaded in this build";
  const Pose air[] = {Pose::jump, Pose::drop, Pose::skid, Pose::swim};
  for (double character : {0.0, 1.0, 2.0, 3.0})
    for (double form : {0.0, 1.0, 2.0, 3.0}) {
      SCOPED_TRACE(testing::Message() << character_name(character) << " form " << form);
      const pk::Sprite* walk = look(Pose::walk, form, character);
      // Every frame of the walk cycle is its own picture.
      for (int i = 0; i < walk->count(); ++i)
        for (int j = i + 1; j < walk->count(); ++j)
          EXPECT_GE(shape_difference(walk->frames[size_t(i)], walk->frames[size_t(j)]), 3) << i << " " << j;
      // Each pose is held against every walk frame, not just the first, since any of them may be
      // on screen just before. Against each other the poses need one pixel less, 5 instead of 6.
      for (size_t i = 0; i < 4; ++i) {
        const pk::Image& p = look(air[i], form, character)->frames[0];
        for (const pk::Image& f : walk->frames) EXPECT_GE(shape_difference(p, f), 6) << "pose " << i;
        for (size_t j = i + 1; j < 4; ++j)
          EXPECT_GE(shape_difference(p, look(air[j], form, character)->frames[0]), 5) << i << " " << j;
      }
      const pk::Sprite* idle = shared_assets().find_sprite(look_name(idle_strip(form), character, 2));
      EXPECT_GE(shape_difference(idle->frames[0], idle->frames[1]), 3);
    }
}

TEST(PlayerArt, MasksPutTheBoxBottomThirtyTwoBelowTheOrigin) {
  // Whether loaded from the art or made in code, the masks agree.
  for (auto [mask, top] : {std::pair{small_mask(shared_assets()), kSmallTop},
                           std::pair{big_mask(shared_assets()), kBigTop}}) {
    ASSERT_NE(mask, nullptr);
    // The bottom of the box is its last row, not the one after: 32 rows from the origin end at 31.
    // The small and big masks share this and the sides, and differ only at the top, so changing
    // form does not lift or sink the feet.
    EXPECT_EQ(mask->box.bottom - mask->yorig, 31);
    EXPECT_EQ(mask->box.top - mask->yorig, top);
    EXPECT_EQ(mask->box.left - mask->xorig, kMaskLeft - 8);
    EXPECT_EQ(mask->box.right - mask->xorig, kMaskRight - 8);
  }
}

}  // namespace
}  // namespace pelko::test
