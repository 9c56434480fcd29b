// The player's art as the game loads it: every strip the pose rules can pick
// exists with the frames they index, and the masks keep the box bottom 32 px
// below the origin.
#include "fixture.h"
#include "player/forms.h"

namespace pelko::test {
namespace {

bool art_loaded() { return shared_assets().find_sprite("pelko_big_walk") != nullptr; }

TEST(PlayerArt, EveryStripOfEveryFormHasTheFramesThePosesUse) {
  if (!art_loaded()) GTEST_SKIP() << "the art files are not loaded in this build";
  struct Need {
    Pose pose;
    int frames;
  };
  const Need needs[] = {{Pose::walk, 2}, {Pose::run, 1},  {Pose::jump, 1},      {Pose::runjump, 1},
                        {Pose::drop, 1}, {Pose::skid, 1}, {Pose::climb, 3},     {Pose::swim, 2},
                        {Pose::hold, 3}, {Pose::duck, 1}, {Pose::duck_hold, 1}, {Pose::warp, 2},
                        {Pose::kick, 1}, {Pose::goal, 1}, {Pose::slide, 1},     {Pose::shoot, 2}};
  for (double form : {0.0, 1.0, 2.0, 3.0})
    for (const Need& n : needs) {
      std::string name = pose_strip(n.pose, form);
      const pk::Sprite* s = shared_assets().find_sprite(name);
      ASSERT_NE(s, nullptr) << name;
      EXPECT_GE(s->count(), n.frames) << name;
      EXPECT_EQ(s->xorig, 8) << name;
      EXPECT_EQ(s->yorig, 0) << name;
      EXPECT_EQ(s->h, 32) << name;
    }
}

TEST(PlayerArt, MasksPutTheBoxBottomThirtyTwoBelowTheOrigin) {
  // Whether loaded from the art or made in code, the masks agree.
  for (auto [mask, top] : {std::pair{small_mask(shared_assets()), kSmallTop},
                           std::pair{big_mask(shared_assets()), kBigTop}}) {
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->box.bottom - mask->yorig, 31);
    EXPECT_EQ(mask->box.top - mask->yorig, top);
    EXPECT_EQ(mask->box.left - mask->xorig, kMaskLeft - 8);
    EXPECT_EQ(mask->box.right - mask->xorig, kMaskRight - 8);
  }
}

}  // namespace
}  // namespace pelko::test
