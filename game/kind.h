// What the game knows of a kind beyond the runtime's descriptor, declared next
// to the kind's definition:
//
//   PELKO_DEFINE_KIND(block_rock, .stored = "obj_block_rock",
//                     .charge = {PELKO_RESOURCE(acero), 1, false,
//                                {PELKO_RESOURCE(acero), PELKO_RESOURCE(piedra)}})
//
// The tables other code needs (stored id -> kind, contents codes, creation
// charges, the level manager's activation groups, the palette pictures) are
// built from these, so a new kind is its own files plus one line in its
// folder's register.cpp. Fields are given in the order of KindTraits.
#pragma once
#include "engine/kind.h"
#include "game/globals.h"

namespace pk {
class Instance;
}

namespace pelko {

// A resource of the store: its global and its key in "recursos2.ini".
struct Resource {
  double Globals::*value = nullptr;
  const char* key = nullptr;
  constexpr explicit operator bool() const { return value != nullptr; }
};
#define PELKO_RESOURCE(name) \
  ::pelko::Resource { &::pelko::Globals::name, #name }

// What an instance pays the moment it is made while `global.cobrar` is 1;
// short of it, the instance is removed at once and nothing is paid.
struct Charge {
  Resource pays;             // the resource taken
  double cost = 0;           // how much of it
  bool once_loaded = false;  // only while `global.inicio` is 1 as well
  // The keys written to the store after paying, in this order; none given:
  // the paid resource alone.
  Resource writes[2] = {};
};

// A contents code: what a question block releases and the reserve item holds.
// Codes are stored in level files, so their values never change.
inline constexpr double kNoCode = 0;  // no row has code 0
struct Contents {
  double code = kNoCode;
  const char* picture = nullptr;  // the sprite the code stands for
  // A second picture that also makes this kind and reads as `code`
  // (the leaf of the cap, the rotten look of the one-up), and the code that
  // shows it (kNoCode: none does).
  const char* alt_picture = nullptr;
  double alt_code = kNoCode;
};

// Activation groups of the level manager.
namespace act {
inline constexpr unsigned near_camera = 1;  // put to sleep every frame, woken near the camera
inline constexpr unsigned kept_in_pause =
    2;  // woken every frame while the level is held (`nopause`)
}  // namespace act

struct KindTraits {
  const char* stored = nullptr;  // file name of the kind in level files ("obj_block_rock")
  Contents contents = {};
  Charge charge = {};
  unsigned activation = 0;        // act:: bits
  const char* palette = nullptr;  // the picture of its card in the editor's palette
};

// The traits of a kind (empty ones for a kind that declares none).
const KindTraits& traits_of(const pk::KindDesc& k);

// The one creation-charge routine: the admission test of every charging kind.
bool pay_creation_charge(pk::Instance& i);
constexpr bool (*admission_for(const KindTraits& t))(pk::Instance&) {
  return t.charge.pays ? &pay_creation_charge : nullptr;
}

}  // namespace pelko

// In the kind's source file, inside namespace pelko, in place of PK_DEFINE_KIND.
#define PELKO_DEFINE_KIND(Name, ...)                                                 \
  namespace {                                                                        \
  constexpr ::pelko::KindTraits Name##_traits_{__VA_ARGS__};                         \
  }                                                                                  \
  PK_DEFINE_KIND_WITH(Name, &Name##_traits_, ::pelko::admission_for(Name##_traits_), \
                      Name##_traits_.stored)

// The same for a kind whose name is no C++ identifier:
// PELKO_DEFINE_KIND_CALLED(one_up, "1up", .contents = ...).
#define PELKO_DEFINE_KIND_CALLED(Name, Called, ...)                                       \
  namespace {                                                                             \
  constexpr ::pelko::KindTraits Name##_traits_{__VA_ARGS__};                              \
  }                                                                                       \
  PK_DEFINE_KIND_CALLED(Name, Called, &Name##_traits_, ::pelko::admission_for(Name##_traits_), \
                        Name##_traits_.stored)

// A family (no instances of its own) with traits, e.g. an activation group.
#define PELKO_DEFINE_ABSTRACT_KIND(Name, ...)                \
  namespace {                                                \
  constexpr ::pelko::KindTraits Name##_traits_{__VA_ARGS__}; \
  }                                                          \
  PK_DEFINE_ABSTRACT_KIND_WITH(Name, &Name##_traits_)
