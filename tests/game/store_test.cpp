// The resource store: changes made while a frame runs are written once as it
// ends, every key with its last value; a change between frames is written at
// once; a reader in the middle of a frame reads what the frame stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/files.h"
#include "game/globals.h"
#include "game/store.h"
#include "resources/recurssos.h"
#include "support/test_world.h"

namespace pelko::test {
namespace {

// Runs what it is given at its step.
class StoreUser : public pk::Instance {
  PK_KIND(StoreUser, pk::Instance)

 public:
  std::function<void()> at_step;
  void on_step() override {
    if (at_step) at_step();
  }
};
PK_DEFINE_KIND(StoreUser)

struct StoreWorld : TestWorld {
  std::filesystem::path dir;
  StoreWorld() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pelko_store_XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    global.directorio = dir.string() + "/";
    empty_scene();
  }
  ~StoreWorld() { std::filesystem::remove_all(dir); }
  void put(const std::string& text) const { std::ofstream(store_path()) << text; }
  std::string text() const {
    std::ifstream in(store_path());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  double stored(const char* key) const {
    pk::Ini ini;
    ini.open(store_path());
    return ini.read_real("Recursos", key, -1);
  }
  StoreUser* user(std::function<void()> fn) {
    auto* u = world.create<StoreUser>(0, 0);
    u->at_step = std::move(fn);
    return u;
  }
};

TEST(Store, ABurstOfChangesInAFrameIsOneWriteOfEachKeysLastValue) {
  StoreWorld t;
  t.put("[Recursos]\noro=9\n");
  t.user([] {
    for (int n = 1; n <= 500; ++n) {
      store_write("madera", n);
      store_write({{"piedra", 2.0 * n}, {"madera", double(n)}});
    }
    store_write("acero", 3);
    store_write("madera", 0.5);  // the last value wins, even a smaller one
  });
  const uint64_t before = store_file_writes();
  t.run(1);
  EXPECT_EQ(store_file_writes() - before, 1u);
  EXPECT_EQ(t.stored("madera"), 0.5);
  EXPECT_EQ(t.stored("piedra"), 1000);
  EXPECT_EQ(t.stored("acero"), 3);
  EXPECT_EQ(t.stored("oro"), 9) << "keys of earlier frames stay";
  // Every frame writes its own burst; a frame with none writes nothing.
  t.run(2);
  EXPECT_EQ(store_file_writes() - before, 3u);
  t.world.first<StoreUser>()->at_step = nullptr;
  t.run(3);
  EXPECT_EQ(store_file_writes() - before, 3u);
}

TEST(Store, BetweenFramesAChangeIsOnTheDiskAtOnce) {
  StoreWorld t;
  const uint64_t before = store_file_writes();
  EXPECT_TRUE(store_write("madera", 4));
  EXPECT_EQ(t.stored("madera"), 4);
  EXPECT_TRUE(store_write({{"madera", 5}, {"piedra", 1}}));
  EXPECT_EQ(t.stored("madera"), 5);
  EXPECT_EQ(t.stored("piedra"), 1);
  EXPECT_EQ(store_file_writes() - before, 2u);
}

TEST(Store, AReaderLaterInTheFrameReadsWhatTheFrameStored) {
  StoreWorld t;
  t.put("[Recursos]\nmadera=1\npiedra=2\n");
  double read_wood = -1;
  t.user([&] {
    store_write("madera", 40);
    recurssos::load_store();
    read_wood = global.madera;
  });
  t.run(1);
  EXPECT_EQ(read_wood, 40);
  EXPECT_EQ(t.stored("madera"), 40);
  EXPECT_EQ(t.stored("piedra"), 2);
}

TEST(Store, AStoreThatCannotBeReadIsNotReplacedByTheFramesChanges) {
  StoreWorld t;
  std::filesystem::create_directories(store_path());  // a folder where the store should be
  t.user([] { store_write("madera", 7); });
  testing::internal::CaptureStderr();
  t.run(2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_directory(store_path()));
  const std::string lost = "the change is not stored";
  EXPECT_NE(err.find(lost), std::string::npos) << err;
  EXPECT_EQ(err.find(lost), err.rfind(lost)) << "told once: " << err;
  // Readable again: the next frame's change is stored.
  std::filesystem::remove_all(store_path());
  t.run(1);
  EXPECT_EQ(t.stored("madera"), 7);
}

}  // namespace
}  // namespace pelko::test
