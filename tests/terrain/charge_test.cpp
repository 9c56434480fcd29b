// Creation charges: a costly block pays at once and writes the store, or
// vanishes leaving the counts alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files.h"
#include "game/store.h"
#include "support.h"
#include "terrain/block.h"
#include "terrain/block_brick.h"
#include "terrain/block_rock.h"
#include "game/families.h"

namespace pelko::test {
namespace {

// Creates blocks with charging switched on and compares the two places a resource count lives: the
// field in global and the Recursos section of the store file. This helper opens the file anew on
// each call, so it sees only what was really written, and a missing key reads as -1. The payment
// happens inside create, so the globals have to be set before it. Cases without a payment check
// that no store file appears at all.
double stored(const char* key, double def = -1) {
  pk::Ini ini;
  ini.open(store_path());
  return ini.read_real("Recursos", key, def);
}

// resource and key name the same count, once in memory and once in the store, so a row must keep
// the two matching.
struct Charge {
  const char* kind;
  double* resource;
  const char* key;
  double inicio;
  double before;
  bool placed;
  double after;  // the count in memory and in the store
};

class ChargeCase : public ::testing::TestWithParam<int> {};

std::vector<Charge> cases() {
  return {
      {"ICE", &global.piedra, "piedra", 0, 2, true, 1},
      {"ICE", &global.piedra, "piedra", 0, 0, false, 0},
      {"block_rock", &global.acero, "acero", 0, 1, true, 0},
      {"block_rock", &global.acero, "acero", 0, 0, false, 0},
      {"block_ice", &global.madera, "madera", 1, 5, true, 4},
      {"block_ice", &global.madera, "madera", 1, 0, false, 0},
      // Wood is only taken once a saved level runs: free while it loads.
      {"block_ice", &global.madera, "madera", 0, 0, true, 0},
      {"block_ice", &global.madera, "madera", 0, 3, true, 3},
  };
}

TEST_P(ChargeCase, PaysAndWritesAtOnceOrVanishes) {
  BlockWorld t;
  const Charge c = cases()[size_t(GetParam())];
  global.cobrar = 1;
  global.inicio = c.inicio;
  global.smile = 4;
  *c.resource = c.before;
  pk::Instance* made = t.world.create(c.kind, 48, 96);
  EXPECT_EQ(made != nullptr, c.placed);
  EXPECT_EQ(t.count(c.kind), c.placed ? 1 : 0);
  EXPECT_EQ(*c.resource, c.after);
  // Being placed is not the same as paying: wood with inicio 0 goes from 3 to 3, so the block
  // stands but no file may be written.
  bool paid = c.placed && c.after != c.before;
  if (paid) {
    EXPECT_EQ(stored(c.key), c.after) << "written the moment it was paid";
  } else {
    EXPECT_FALSE(std::filesystem::exists(store_path())) << "nothing written";
  }
  EXPECT_EQ(t.count<solid>(), c.placed ? 1 : 0) << "no companion left behind";
}

// The range leaves out its end and yields 0 to 7, one index for each of the eight rows; a new row
// needs the bound raised too.
INSTANTIATE_TEST_SUITE_P(Kinds, ChargeCase, ::testing::Range(0, 8));

TEST(Charge, TheBrickWritesTheSmilesBesideTheStoneAndTheRockTheStone) {
  BlockWorld t;
  global.cobrar = 1;
  global.smile = 7;
  global.piedra = 3;
  global.acero = 2;
  // The stone drops from 3 to 2 and the smiles are written unchanged. The rock below then takes
  // its own resource and must leave the stone at 2.
  t.world.create<ICE>(0, 96);
  EXPECT_EQ(stored("smile"), 7);
  EXPECT_EQ(stored("piedra"), 2);
  t.world.create<block_rock>(16, 96);
  EXPECT_EQ(stored("acero"), 1);
  EXPECT_EQ(stored("piedra"), 2);
}

TEST(Charge, KeysOtherBlocksDoNotTouchStayAsTheyWere) {
  BlockWorld t;
  {
    pk::Ini ini;
    ini.open(store_path());
    ini.write_real("Recursos", "nivel", 9);
    ini.write_real("Recursos", "piedra", 5);
    // Closed before the brick is made, so its payment meets a file that already holds both keys
    // and has to keep nivel.
    ASSERT_TRUE(ini.close());
  }
  global.cobrar = 1;
  global.piedra = 5;
  t.world.create<ICE>(0, 96);
  EXPECT_EQ(stored("nivel"), 9);
  EXPECT_EQ(stored("piedra"), 4);
}

TEST(Charge, NothingIsChargedWhileChargingIsOff) {
  BlockWorld t;
  global.cobrar = 0;
  for (const char* k : {"ICE", "block_rock", "block_ice", "block"})
    EXPECT_NE(t.world.create(k, 0, 96), nullptr) << k;
  EXPECT_FALSE(std::filesystem::exists(store_path()));
}

TEST(Charge, QuestionBlocksAreFree) {
  BlockWorld t;
  global.cobrar = 1;
  EXPECT_NE(t.world.create<block>(0, 96), nullptr);
  EXPECT_FALSE(std::filesystem::exists(store_path()));
}

TEST(Store, AnUnwritableFolderIsReportedNotFatal) {
  BlockWorld t;
  // These folders are never created, so the store cannot be written; the direct write reports
  // false, while the brick is still placed.
  global.directorio = (t.dir / "no" / "such" / "folder").string() + "/";
  global.cobrar = 1;
  global.piedra = 1;
  EXPECT_FALSE(store_write("piedra", 0));
  EXPECT_NE(t.world.create<ICE>(0, 96), nullptr) << "the brick is paid for in play all the same";
}

}  // namespace
}  // namespace pelko::test
