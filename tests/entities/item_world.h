// A small world for the item tests: an empty scene, a floor, and a player that
// stands where the test puts it and only remembers what was done to it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/families.h"
#include "game/globals.h"
#include "support/test_world.h"

namespace pelko::test {

// Holds still and remembers which of its user handlers ran.
class still_player : public playerparent {
  PK_KIND(still_player, playerparent)

 public:
  std::vector<int> calls;
  void on_create() override;
  void on_user(int n) override { calls.push_back(n); }
  int count(int n) const;
};

struct ItemWorld : TestWorld {
  std::filesystem::path dir;
  explicit ItemWorld(const std::string& scene = "rm_test");
  ~ItemWorld();
  // A floor of solid cells from x0 to x1 (exclusive) with its top at `top`.
  void floor(double x0, double x1, double top);
  still_player* player(double x, double y);
  template <class K>
  int count() const {
    return world.count(K::desc());
  }
  // The store file's text ("" when there is none).
  std::string store_text() const;
};

}  // namespace pelko::test
