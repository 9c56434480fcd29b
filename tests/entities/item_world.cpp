/*
 * Gives each item test a scene with a store folder of its own: the constructor empties the folder
 * and points global.directorio at it before the scene opens, store_text reads the store back, and
 * the destructor removes it.
 */
#include "item_world.h"

#include <fstream>
#include <sstream>

namespace pelko::test {

PK_DEFINE_KIND(still_player)

void still_player::on_create() {
  sprite_index = shared_assets().find_sprite("pelko_mask_small");
  image_speed = 0;
}

int still_player::count(int n) const {
  int c = 0;
  for (int k : calls) c += k == n;
  return c;
}

ItemWorld::ItemWorld(const std::string& scene) {
  // The object's address keeps worlds alive together apart; a folder left under a reused address
  // is cleared next.
  dir = std::filesystem::temp_directory_path() /
        ("pelko_items_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  global.directorio = dir.string() + "/";
  empty_scene(scene, 2000, 600);
}

ItemWorld::~ItemWorld() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void ItemWorld::floor(double x0, double x1, double top) {
  for (double x = x0; x < x1; x += 16) world.create<solid>(x, top);
}

still_player* ItemWorld::player(double x, double y) { return world.create<still_player>(x, y); }

std::string ItemWorld::store_text() const {
  std::ifstream in(dir / "recursos2.ini");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace pelko::test
