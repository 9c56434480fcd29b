// Kinds named where their class cannot be included: kinds not built yet, and
// the few built kinds that a lower folder has to name (the folder order is in
// the README). Everything else names a kind by its type (`ICE::desc()`,
// `world.first<levelmanager>()`).
//
// Code names them by symbol, `kinds::deadpelko.create(*world, x, y)`, never
// by a string. A kind not built yet is listed with the traits it will carry;
// building it means moving those traits to its PELKO_DEFINE_KIND, deleting
// its line here and naming it by type. tests/game/kind_refs_test.cpp fails
// while a listed kind is registered, while a kind named from below is not,
// and while a scene places a kind that is neither registered nor listed.
#pragma once
#include <vector>

#include "game/contents.h"
#include "game/kind.h"

namespace pk {
class Instance;
class World;
}  // namespace pk

namespace pelko {

class KindRef {
 public:
  KindRef(const char* name, const KindTraits* planned);
  // The registered kind of this name; null while the game has none (a test
  // may register a stand-in under the name).
  const pk::KindDesc* get() const;
  explicit operator bool() const { return get() != nullptr; }
  const char* name() const { return name_; }
  // The traits of a kind not built yet; null for a built one.
  const KindTraits* planned() const { return planned_; }

  // Conveniences over get(); all do nothing (or answer none) without the kind.
  pk::Instance* create(pk::World& w, double x, double y) const;  // null when none was made
  pk::Instance* first(const pk::World& w) const;
  bool exists(const pk::World& w) const { return first(w) != nullptr; }
  int count(const pk::World& w) const;
  bool is(const pk::Instance& i) const;
  // Every active instance of the kind that `self` overlaps where it stands.
  std::vector<pk::Instance*> touching(const pk::Instance& self) const;
  // An active instance of the kind overlapping the inclusive rectangle.
  pk::Instance* in_rect(const pk::World& w, double x1, double y1, double x2, double y2,
                        bool precise = false, const pk::Instance* notme = nullptr) const;

 private:
  const char* name_;
  const KindTraits* planned_;
  mutable const pk::KindDesc* found_ = nullptr;
  mutable size_t registry_size_ = 0;
  mutable bool told_ = false;  // the missing kind was reported
};

// Names `fn` as the contact of the kinds built on K with the kind `ref`
// names, when the game has it (a kind of a folder above, or one not built yet).
template <class K>
void on_ref(pk::ContactTable& t, const KindRef& ref, void (K::*fn)(pk::Instance&)) {
  if (const pk::KindDesc* k = ref.get())
    t.set(k, [fn](pk::Instance& s, pk::Instance& o) { (static_cast<K&>(s).*fn)(o); });
}

// A kind not built yet, with the traits it will carry.
#define PELKO_PLANNED_KIND(id, name, ...)                \
  inline constexpr KindTraits id##_traits_{__VA_ARGS__}; \
  inline KindRef id { name, &id##_traits_ }
// A built kind that a folder below its own names.
#define PELKO_KIND_NAMED_FROM_BELOW(id, name) \
  inline KindRef id { name, nullptr }

namespace kinds {

// Kinds not built yet (one line each; delete the line when the kind is built).
// None at present: add one with PELKO_PLANNED_KIND(id, "name", traits...).

// Built kinds named from a folder below theirs.
PELKO_KIND_NAMED_FROM_BELOW(score, "score");
PELKO_KIND_NAMED_FROM_BELOW(blockparent, "blockparent");
PELKO_KIND_NAMED_FROM_BELOW(block, "block");
PELKO_KIND_NAMED_FROM_BELOW(spring, "spring");
PELKO_KIND_NAMED_FROM_BELOW(ground, "ground");
PELKO_KIND_NAMED_FROM_BELOW(editormanager, "editormanager");
PELKO_KIND_NAMED_FROM_BELOW(pelko_editor, "pelko_editor");
PELKO_KIND_NAMED_FROM_BELOW(cursor1, "cursor1");
PELKO_KIND_NAMED_FROM_BELOW(cursor_mask, "cursor_mask");
PELKO_KIND_NAMED_FROM_BELOW(inhibidor_vk, "inhibidor_vk");
PELKO_KIND_NAMED_FROM_BELOW(creator_jugar_editar, "creator_jugar_editar");
PELKO_KIND_NAMED_FROM_BELOW(guardando_pause, "guardando_pause");
PELKO_KIND_NAMED_FROM_BELOW(menu_pausa, "menu_pausa");
PELKO_KIND_NAMED_FROM_BELOW(toast, "toast");
PELKO_KIND_NAMED_FROM_BELOW(button_home, "button_home");
PELKO_KIND_NAMED_FROM_BELOW(button_back, "button_back");
PELKO_KIND_NAMED_FROM_BELOW(exit_button, "exit_button");
PELKO_KIND_NAMED_FROM_BELOW(button_save_load_menu, "button_save_load_menu");

PELKO_KIND_NAMED_FROM_BELOW(lava_decoration, "lave_draw");
PELKO_KIND_NAMED_FROM_BELOW(bump_probe, "blockbumper");
PELKO_KIND_NAMED_FROM_BELOW(player_goal_orlan, "player_goal_orlan");
PELKO_KIND_NAMED_FROM_BELOW(pelkostart, "pelkostart");
PELKO_KIND_NAMED_FROM_BELOW(invincibility, "invincibility");
PELKO_KIND_NAMED_FROM_BELOW(deadpelko, "deadpelko");
PELKO_KIND_NAMED_FROM_BELOW(deadpelko_fall, "deadpelko_fall");
PELKO_KIND_NAMED_FROM_BELOW(slider, "slider");
PELKO_KIND_NAMED_FROM_BELOW(enemyparent, "enemyparent");
PELKO_KIND_NAMED_FROM_BELOW(deactenemyparent, "deactenemyparent");
PELKO_KIND_NAMED_FROM_BELOW(enemyparent_held, "enemyparent_held");
PELKO_KIND_NAMED_FROM_BELOW(holdparent, "holdparent");
PELKO_KIND_NAMED_FROM_BELOW(rumbo_chase, "rumbo_chase");
PELKO_KIND_NAMED_FROM_BELOW(rumbo_chase_boss, "rumbo_chase_boss");
PELKO_KIND_NAMED_FROM_BELOW(rumbo_chase_boss2, "rumbo_chase_boss2");
PELKO_KIND_NAMED_FROM_BELOW(rumbo_chase_boss3, "rumbo_chase_boss3");
PELKO_KIND_NAMED_FROM_BELOW(rumbo_chase_boss4, "rumbo_chase_boss4");
PELKO_KIND_NAMED_FROM_BELOW(rumbo_chase_boss5, "rumbo_chase_boss5");
PELKO_KIND_NAMED_FROM_BELOW(rumbo_chase_boss6, "rumbo_chase_boss6");
PELKO_KIND_NAMED_FROM_BELOW(grinder_talado, "grinder_talado");
PELKO_KIND_NAMED_FROM_BELOW(korrapod, "korrapod");
PELKO_KIND_NAMED_FROM_BELOW(wispel, "wispel");
PELKO_KIND_NAMED_FROM_BELOW(wispelO, "wispelO");
PELKO_KIND_NAMED_FROM_BELOW(muncher, "muncher");
PELKO_KIND_NAMED_FROM_BELOW(pinchos, "pinchos");
PELKO_KIND_NAMED_FROM_BELOW(grinder, "grinder");
PELKO_KIND_NAMED_FROM_BELOW(sparkles_coin, "sparkles_coin");
PELKO_KIND_NAMED_FROM_BELOW(smoke, "smoke");
PELKO_KIND_NAMED_FROM_BELOW(bubble, "bubble");
PELKO_KIND_NAMED_FROM_BELOW(advert_controller, "advert_controller");
PELKO_KIND_NAMED_FROM_BELOW(flecha, "flecha");
PELKO_KIND_NAMED_FROM_BELOW(up_ataque, "up_ataque");
PELKO_KIND_NAMED_FROM_BELOW(up_lenar, "up_lenar");
PELKO_KIND_NAMED_FROM_BELOW(mercader, "mercader");
PELKO_KIND_NAMED_FROM_BELOW(panelx, "panelx");

// Every entry of the two lists above.
std::vector<const KindRef*> planned();
std::vector<const KindRef*> named_from_below();

}  // namespace kinds

}  // namespace pelko
