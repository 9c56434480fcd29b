// Kinds: a small descriptor per kind (name, parent, factory, contact table) so
// that family tests ("is this a solid?") follow the parent chain and a kind can
// be created by its name or by the identifier stored in level files.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace pk {

class Instance;
struct KindDesc;

// Per-kind table of (target family, handler). A child starts from its parent's
// table and replaces an entry by naming the same target again.
class ContactTable {
 public:
  using Fn = std::function<void(Instance& self, Instance& other)>;
  struct Entry {
    const KindDesc* target;
    Fn fn;
  };
  template <class Target, class K>
  void on(void (K::*member)(Instance&)) {
    set(&Target::desc(), [member](Instance& s, Instance& o) { (static_cast<K&>(s).*member)(o); });
  }
  void set(const KindDesc* target, Fn fn);
  void remove(const KindDesc* target);
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

// The frame's phases a kind has a handler of its own for (its class or one
// of its parents overrides the root's empty one). A phase skips the kinds
// without one.
enum Handler : uint32_t {
  h_begin_step = 1u << 0,
  h_timer = 1u << 1,
  h_keys = 1u << 2,
  h_step = 1u << 3,
  h_end_step = 1u << 4,
  h_animation_end = 1u << 5,
  h_draw = 1u << 6,
  h_draw_overlay = 1u << 7,
  h_all = 0xFFu,
  h_rest = 1u << 8,  // it says when it is at rest
  h_scene_end = 1u << 9,
  h_game_end = 1u << 10,
};

struct KindDesc {
  KindDesc(const char* n, const KindDesc* p, std::unique_ptr<Instance> (*mk)(),
           void (*bc)(ContactTable&), uint32_t h = h_all, int reach = -1,
           const void* tr = nullptr, bool (*ad)(Instance&) = nullptr, const char* sid = nullptr)
      : name(n),
        parent(p),
        make(mk),
        build_contacts(bc),
        handlers(h),
        draw_reach(reach),
        traits(tr),
        admit(ad),
        stored_id(sid) {}
  const char* name;
  const KindDesc* parent;
  std::unique_ptr<Instance> (*make)();  // null for abstract roots
  void (*build_contacts)(ContactTable&);
  uint32_t handlers;  // Handler bits
  // How far past its sprite's rectangle its drawing reaches (pixels); an
  // instance farther than that outside the view is not drawn at all. -1: it
  // may draw anywhere, so it always is.
  int draw_reach;
  bool has(Handler h) const { return (handlers & h) != 0; }
  // What the game attaches to the kind; the runtime never looks inside.
  const void* traits;
  // Runs before the creation handler; false removes the new instance at once
  // (a kind that refuses to be made, say for want of what it costs).
  bool (*admit)(Instance&);
  // The identifier level files store for the kind; null when it has none.
  const char* stored_id;

  bool is(const KindDesc& family) const {
    for (const KindDesc* k = this; k; k = k->parent)
      if (k == &family) return true;
    return false;
  }
  const ContactTable& contacts() const;  // built on first use
  // Whether an instance of kind `other` is of a family this kind's contacts
  // name (answers kept per kind asked).
  bool minds(const KindDesc& other) const;
  mutable uint64_t present = 0;  // the world's stamp: an active instance of this family exists
  // A world's census shape, and the kinds of this family it had members of.
  mutable uint64_t census_seen = 0;
  mutable std::vector<const KindDesc*> census_kinds;
  mutable uint64_t woken = 0;    // a world's question about waking a kind, and its answer
  mutable bool wakes = false;
  // The last world to list members of this kind, and its list of them.
  mutable uint64_t census_world = 0;
  mutable std::vector<Instance*>* census_list = nullptr;

 private:
  mutable std::unique_ptr<ContactTable> table_;
  mutable std::vector<std::pair<const KindDesc*, bool>> minds_;
};

// Every registered kind, by name and by the identifier stored in level files.
class KindRegistry {
 public:
  static KindRegistry& get();
  // Adds the kind under its name and its stored identifier (if it has one);
  // `stored_id`, when given, replaces the descriptor's.
  void add(const KindDesc& k, std::string_view stored_id = {});
  const KindDesc* by_name(std::string_view name) const;
  const KindDesc* by_stored_id(std::string_view id) const;
  std::string_view stored_id(const KindDesc& k) const;  // "" when it has none
  const std::vector<const KindDesc*>& all() const { return all_; }

 private:
  std::vector<const KindDesc*> all_;
  std::unordered_map<std::string, const KindDesc*> by_name_, by_id_;
  std::unordered_map<const KindDesc*, std::string> id_of_;
};

// Whether K (or a parent below the root) declares handler `member`: the
// pointer's class is then not the root. One that cannot be looked at from
// here (not public) counts as declared.
#define PK_DECLARES_(K, member, bit)                                                  \
  [] {                                                                                \
    if constexpr (requires { &K::member; })                                           \
      return std::is_same_v<decltype(&K::member), decltype(&Root::member)>           \
                 ? 0u                                                                 \
                 : uint32_t(bit);                                                     \
    else                                                                              \
      return uint32_t(bit);                                                           \
  }()

template <class K, class Root = Instance>
constexpr uint32_t handlers_of() {
  return PK_DECLARES_(K, on_begin_step, h_begin_step) | PK_DECLARES_(K, on_timer, h_timer) |
         PK_DECLARES_(K, on_keys, h_keys) | PK_DECLARES_(K, on_step, h_step) |
         PK_DECLARES_(K, on_end_step, h_end_step) |
         PK_DECLARES_(K, on_animation_end, h_animation_end) | PK_DECLARES_(K, on_draw, h_draw) |
         PK_DECLARES_(K, on_draw_overlay, h_draw_overlay) | PK_DECLARES_(K, at_rest, h_rest) |
         PK_DECLARES_(K, on_scene_end, h_scene_end) | PK_DECLARES_(K, on_game_end, h_game_end);
}

// The root's drawing is its sprite (reach 0). A kind with a drawing of its
// own that stays near its sprite says so in its class:
//   static constexpr int draw_reach = 4;  // e.g. a shadow 3 px off
// and its children keep that promise (or say otherwise).
template <class K, class Root = Instance>
constexpr int draw_reach_of() {
  if constexpr (requires { K::draw_reach; })
    return int(K::draw_reach);
  else
    return (PK_DECLARES_(K, on_draw, h_draw)) ? -1 : 0;
}

}  // namespace pk

// Inside a kind's class body: `PK_KIND(block, blockparent)`.
#define PK_KIND(Name, Parent)                                          \
 public:                                                               \
  using Super = Parent;                                                \
  static const ::pk::KindDesc& desc();                                 \
  const ::pk::KindDesc& kind() const override { return Name::desc(); } \
                                                                       \
 private:

// In the kind's source file: `PK_DEFINE_KIND(block)`.
#define PK_DEFINE_KIND(Name) PK_DEFINE_KIND_WITH(Name, nullptr, nullptr, nullptr)

// The same with what the game attaches: traits, admission test, stored id.
#define PK_DEFINE_KIND_WITH(Name, Traits, Admit, StoredId) \
  PK_DEFINE_KIND_CALLED(Name, #Name, Traits, Admit, StoredId)

// The same for a kind whose name is no C++ identifier (`1up`, class one_up).
#define PK_DEFINE_KIND_CALLED(Name, Called, Traits, Admit, StoredId)                   \
  const ::pk::KindDesc& Name::desc() {                                                 \
    static const ::pk::KindDesc d{Called,                                              \
                                  &Name::Super::desc(),                                \
                                  []() -> std::unique_ptr<::pk::Instance> {            \
                                    return std::make_unique<Name>();                   \
                                  },                                                   \
                                  &Name::contacts,                                     \
                                  ::pk::handlers_of<Name>(),                           \
                                  ::pk::draw_reach_of<Name>(),                         \
                                  Traits,                                              \
                                  Admit,                                               \
                                  StoredId};                                           \
    return d;                                                                          \
  }

// A kind with no instances of its own (a family such as `solid`).
#define PK_DEFINE_ABSTRACT_KIND(Name) PK_DEFINE_ABSTRACT_KIND_WITH(Name, nullptr)
#define PK_DEFINE_ABSTRACT_KIND_WITH(Name, Traits)                                        \
  const ::pk::KindDesc& Name::desc() {                                                    \
    static const ::pk::KindDesc d{#Name,           &Name::Super::desc(), nullptr,          \
                                  &Name::contacts, ::pk::h_all,          -1, Traits};       \
    return d;                                                                             \
  }
