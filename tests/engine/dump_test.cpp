// The state dump: what the runner writes for checking a run from outside.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine_fixture.h"

namespace {

// Checks the JSON dump of a small world: one instance's box, the backgrounds that are shown and
// the state of the keys. The instance takes a cell sprite on creation, keys go in as raw events
// and the frames run before dump() is read.
class Boxed : public pk::Instance {
  PK_KIND(Boxed, pk::Instance)
 public:
  void on_create() override { sprite_index = pelko::test::cell_sprite(); }
};
PK_DEFINE_KIND(Boxed)

TEST(Dump, InstancesCarryTheirBoxAndTheSceneItsBackgroundsAndKeys) {
  pktest::Bare w;
  w.world.create<Boxed>(40.5, 20);
  w.world.backgrounds[0].picture = "bg_sky";
  w.world.backgrounds[0].visible = true;
  w.world.backgrounds[0].x = 12;
  w.world.backgrounds[0].y = -3;
  w.world.backgrounds[2].picture = "bg_hidden";  // set but not shown
  w.input.raw_key(68, true);
  w.input.raw_key(37, true);
  w.run(1);
  w.input.raw_key(40, true);
  // The second frame makes 68 and 37 old presses, so 40 alone counts as pressed, while held lists
  // the three in rising order.
  w.run(1);
  nlohmann::json d = w.world.dump();
  ASSERT_EQ(d["instances"].size(), 1u);
  const nlohmann::json& i = d["instances"][0];
  EXPECT_EQ(i["bbox_left"], 40);
  EXPECT_EQ(i["bbox_top"], 20);
  EXPECT_EQ(i["bbox_right"], 56);  // the box reaches into pixel 56
  // The last pixel covered, not the edge: 20 + 16 is 36, so 35.
  EXPECT_EQ(i["bbox_bottom"], 35);
  EXPECT_EQ(d["backgrounds"], nlohmann::json::parse(R"([{"image":"bg_sky","x":12,"y":-3}])"));
  EXPECT_EQ(d["keys"]["held"], nlohmann::json::parse("[37, 40, 68]"));
  EXPECT_EQ(d["keys"]["pressed"], nlohmann::json::parse("[40]"));
}

}  // namespace
