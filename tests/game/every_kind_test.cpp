// Every kind the game registers, exercised together: each can be made in a
// running level, shows real art, survives frames of play, and every kind a
// level file can name comes back from a file as itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "game/restart_edition.h"
#include "engine/assets.h"
#include "engine/image.h"
#include "level/levelmanager.h"
#include "player/pelko.h"
#include "storage/level_file.h"
#include "storage/load_guardabot.h"
#include "support/test_world.h"
#include "game/families.h"

namespace pelko {
namespace {

// A played level: a manager, a floor and a player, then the kind under test.
struct Level : test::TestWorld {
  Level() {
    pk::SceneDef s;
    s.name = "rm_every_kind";
    s.width = 1600;
    s.height = 432;
    s.code = [](pk::World& w) {
      w.create<levelmanager>(0, 0);
      for (double x = 0; x < 1600; x += 16) w.create<solid>(x, 336);
      w.create<::pelko::pelko>(100, 304);
    };
    world.add_scene(s);
    world.start("rm_every_kind");
  }
};

TEST(EveryKind, MadeInAPlayedLevelItRunsAndShowsRealArt) {
  Level registers_everything;
  std::vector<const pk::KindDesc*> kinds = pk::KindRegistry::get().all();
  ASSERT_GT(kinds.size(), 30u);
  for (const pk::KindDesc* k : kinds) {
    if (!k->make) continue;
    SCOPED_TRACE(k->name);
    Level t;
    pk::Instance* i = t.world.create(*k, 200, 288);
    if (i) {
      const pk::Sprite* s = i->sprite_index;
      if (s && i->visible) {
        EXPECT_NE(s->name, "missing") << k->name << " has no art";
      }
    }
    t.run(30);  // must not crash or trip the sanitizers
  }
}

TEST(EveryKind, EachStoredKindComesBackFromALevelFileAsItself) {
  Level registers_everything;
  auto& reg = pk::KindRegistry::get();
  LevelDoc doc;
  doc.settings.fondo = "bg_ground";
  doc.settings.cronometro = 300;
  doc.settings.jugador_x = 100;
  doc.settings.jugador_y = 304;
  doc.settings.level_size = 3200;
  doc.settings.apariencia = 2;
  std::set<std::string> expected;
  std::map<std::string, std::string> left_for;  // what a kind turns into, by the record's name
  double x = 160;
  for (const pk::KindDesc* k : reg.all()) {
    std::string_view id = reg.stored_id(*k);
    if (id.empty() || !k->make) continue;
    PlacedObject o;
    o.obj = std::string(id);
    o.x_pos = x;
    o.y_pos = 288;
    doc.objects.push_back(o);
    x += 48;
    // A kind that turns into another the moment it appears (the beetle
    // becomes its shell) leaves its record following what it left.
    Level scratch;
    const int first = scratch.world.next_id();
    pk::Instance* probe = scratch.world.create(*k, 200, 288);
    if (probe && probe->alive()) {
      expected.insert(k->name);
    } else if (restart_edition::left_by) {
      if (pk::Instance* left = restart_edition::left_by(scratch.world, *k, first)) {
        expected.insert(left->kind_name());
        left_for[left->kind_name()] = std::string(id);
      }
    }
  }
  ASSERT_FALSE(expected.empty());
  auto dir = std::filesystem::temp_directory_path() / "pelko_every_kind";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string path = (dir / "all.sav").string();
  ASSERT_TRUE(write_level(path, doc));
  auto back = read_level(path);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->objects.size(), doc.objects.size());

  Level t;
  global.cobrar = 0;  // nothing has to pay its charge here
  std::vector<std::string> problems;
  t.world.create<load_guardabot>(0, 0)->apply(*back, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  t.run(1);
  std::set<std::string> made;
  for (restart_edition* r : t.world.all<restart_edition>())
    if (pk::Instance* i = t.world.find_any(r->id_obj)) {
      made.insert(i->kind_name());
      auto left = left_for.find(i->kind_name());
      const std::string own = left != left_for.end() ? left->second : std::string(reg.stored_id(i->kind()));
      EXPECT_EQ(own, r->obj) << "a record keeps the name of its own kind, or of the kind that left it";
    }
  EXPECT_EQ(made, expected);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pelko
