#include "support.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace pelko::test {

PK_DEFINE_KIND(test_player)
PK_DEFINE_KIND(stand_in)
PK_DEFINE_KIND(enemyparent)
PK_DEFINE_KIND(holdparent)
PK_DEFINE_KIND(rumbo_chase)
PK_DEFINE_KIND(rumbo_chase_boss)
PK_DEFINE_KIND(head)

void head::on_step() {
  // The target may already be gone, so the id is looked up at the moment of use.
  if (pk::Instance* i = world->find(target)) i->user(1);
  destroy();
}

void test_player::on_create() { mask_index = world->assets.sprite("spr_block_mask"); }
int test_player::count(int n) const { return int(std::count(calls.begin(), calls.end(), n)); }

void stand_in::on_create() { mask_index = world->assets.sprite("spr_block_mask"); }
void enemyparent::on_create() { mask_index = world->assets.sprite("spr_block_mask"); }
void holdparent::on_create() { mask_index = world->assets.sprite("spr_block_mask"); }

BlockWorld::BlockWorld() {
  auto& r = pk::KindRegistry::get();
  for (const pk::KindDesc* k :
       {&enemyparent::desc(), &holdparent::desc(), &rumbo_chase::desc(), &rumbo_chase_boss::desc()})
    r.add(*k);
  // The process id keeps parallel test runs apart, and the counter keeps worlds within one run
  // apart.
  static int n = 0;
  dir = std::filesystem::temp_directory_path() /
        ("pelko_blocks_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
  std::filesystem::create_directories(dir);
  global.directorio = dir.string() + "/";
  empty_scene();
}

BlockWorld::~BlockWorld() {
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

int BlockWorld::count(const char* kind) const {
  const pk::KindDesc* k = pk::KindRegistry::get().by_name(kind);
  // An unregistered name counts as 0, so a misspelt kind looks the same as an absent one.
  return k ? world.count(*k) : 0;
}

test_player* BlockWorld::make_player(double x, double y) { return world.create<test_player>(x, y); }

}  // namespace pelko::test
