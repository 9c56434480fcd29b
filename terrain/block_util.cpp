/*
 * Answers small questions about instances and the level for code that knows other kinds only by
 * name. The family tests turn the name into a kind descriptor first, so an unknown name reads as
 * no match. The level queries search the world for its first player or manager on each call and
 * keep nothing between calls.
 */
#include "terrain/block_util.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/image.h"
#include "level/levelmanager.h"
#include "player/pelko.h"

namespace pelko::blk {

bool is_named(const pk::Instance& i, const char* name) {
  const pk::KindDesc* k = kind_named(name);
  return k && i.is(*k);
}

std::vector<pk::Instance*> touching_named(const pk::Instance& self, const char* name) {
  const pk::KindDesc* k = kind_named(name);
  if (!k || !self.world) return {};
  return self.world->place_all(self, self.x, self.y, *k);
}

// Builds the whole field list to read one entry; a field that is absent or not a number gives
// `def`.
double field_num(const pk::Instance& i, const char* name, double def) {
  pk::Fields f;
  i.fields(f);
  auto it = f.out.find(name);
  return it != f.out.end() && it->is_number() ? it->get<double>() : def;
}

pelko* player(const pk::World& w) { return w.first<::pelko::pelko>(); }
levelmanager* manager(const pk::World& w) { return w.first<levelmanager>(); }

bool editing(const pk::World& w) {
  levelmanager* m = manager(w);
  return m && m->editor == 1;
}

bool theme_is(const pk::World& w, const char* picture) {
  return w.backgrounds[0].picture == picture;
}
bool underwater(const pk::World& w) { return theme_is(w, "bg_underwater"); }

bool shows(const pk::Instance& i, const char* sprite_name) {
  const pk::Sprite* s = i.sprite_index;
  return s && s->name == sprite_name;
}

}  // namespace pelko::blk
