// Shared pieces of the block tests: stand-ins for the kinds of other
// subsystems the blocks talk to, and a small world around them.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/restart_edition.h"
#include "engine/assets.h"
#include "engine/image.h"
#include "engine/world.h"
#include "entities/enemyparent.h"
#include "entities/holdparent.h"
#include "entities/mushrooM1.h"
#include "entities/pickups.h"
#include "player/pelko.h"
#include "support/test_world.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "game/utility.h"

namespace pelko::test {

// A player held still by the test: it moves only as the test moves it and
// remembers which of its user handlers ran, so that a test sees the block's
// side alone. Scenarios with the real player use `pelko` itself.
class test_player : public ::pelko::pelko {
  PK_KIND(test_player, ::pelko::pelko)

 public:
  std::vector<int> calls;
  void on_create() override;
  void on_destroy() override {}
  void on_timer(int) override {}
  void on_step() override {}
  void on_end_step() override {}
  void on_draw() override {}
  void on_scene_end() override {}
  void on_user(int n) override { calls.push_back(n); }
  int count(int n) const;
};

// Stand-ins for kinds other subsystems build, registered under their names.
class stand_in : public pk::Instance {
  PK_KIND(stand_in, pk::Instance)

 public:
  double held = 0, hardness = 0;
  std::vector<int> calls;
  void on_create() override;
  void on_user(int n) override { calls.push_back(n); }
  void fields(pk::Fields& f) const override { PK_FIELDS(f, held, hardness); }
};
#define PELKO_STAND_IN(Name)     \
  class Name : public stand_in { \
    PK_KIND(Name, stand_in)      \
  };
// An enemy and a holdable held still by the test, built on the game's own
// families so that the blocks find them; they remember the handlers run on
// them and touch nothing themselves.
#define PELKO_STILL(Name, Base)                                 \
  class Name : public Base {                                    \
    PK_KIND(Name, Base)                                         \
                                                                \
   public:                                                      \
    std::vector<int> calls;                                     \
    static void contacts(pk::ContactTable&) {}                  \
    void on_create() override;                                  \
    void on_step() override {}                                  \
    void on_end_step() override {}                              \
    void on_timer(int) override {}                              \
    void on_user(int n) override { calls.push_back(n); }        \
  };
PELKO_STILL(enemyparent, ::pelko::enemyparent)
PELKO_STILL(holdparent, ::pelko::holdparent)
#undef PELKO_STILL
class rumbo_chase : public enemyparent {
  PK_KIND(rumbo_chase, enemyparent)
};
class rumbo_chase_boss : public enemyparent {
  PK_KIND(rumbo_chase_boss, enemyparent)
};

// Bumps one instance from its step, as the player's head does: once.
class head : public pk::Instance {
  PK_KIND(head, pk::Instance)

 public:
  int target = 0;
  void on_step() override;
};

struct BlockWorld : TestWorld {
  std::filesystem::path dir;
  BlockWorld();
  ~BlockWorld();
  template <class K>
  int count() const {
    return world.count(K::desc());
  }
  int count(const char* kind) const;
  test_player* make_player(double x, double y);
};

}  // namespace pelko::test
