// Lets a kind list its fields by name for the state dump:
//   void fields(Fields& f) const override { Super::fields(f); PK_FIELDS(f, state, jumpnow); }
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace pk {

// Collects named values into one JSON object, and the macros below write the calls that fill it.
// PK_FIELDS counts its names by position, picks the PK_FE_ macro of that number, and this one
// peels off a name at a time until each has become an add() call. A kind that calls its parent's
// fields() first puts both sets of names into the same object.
class Fields {
 public:
  // Starts as an object, so a kind that lists nothing gives {} and not null.
  nlohmann::json out = nlohmann::json::object();
  template <class T>
  void add(const char* name, const T& v) {
    // A name added twice keeps the later value, so a kind's field hides its parent's field of the
    // same name. The type must be one the JSON library can convert.
    out[name] = v;
  }
};

}  // namespace pk

// PK_F1_(f, state) becomes f.add("state", state); so the dump's key is the field's own spelling,
// and renaming a field renames its key. The semicolon is part of the macro: several names make
// several statements, which need braces under an `if`.
#define PK_F1_(f, a) f.add(#a, a);
#define PK_FE_1(f, a) PK_F1_(f, a)
// PK_FE_3(f, a, b, c) adds a, then hands b, c to PK_FE_2, which adds b and leaves c to PK_FE_1.
// Each count needs its own macro because a macro is not expanded again inside itself.
#define PK_FE_2(f, a, ...) PK_F1_(f, a) PK_FE_1(f, __VA_ARGS__)
#define PK_FE_3(f, a, ...) PK_F1_(f, a) PK_FE_2(f, __VA_ARGS__)
#define PK_FE_4(f, a, ...) PK_F1_(f, a) PK_FE_3(f, __VA_ARGS__)
#define PK_FE_5(f, a, ...) PK_F1_(f, a) PK_FE_4(f, __VA_ARGS__)
#define PK_FE_6(f, a, ...) PK_F1_(f, a) PK_FE_5(f, __VA_ARGS__)
#define PK_FE_7(f, a, ...) PK_F1_(f, a) PK_FE_6(f, __VA_ARGS__)
#define PK_FE_8(f, a, ...) PK_F1_(f, a) PK_FE_7(f, __VA_ARGS__)
#define PK_FE_9(f, a, ...) PK_F1_(f, a) PK_FE_8(f, __VA_ARGS__)
#define PK_FE_10(f, a, ...) PK_F1_(f, a) PK_FE_9(f, __VA_ARGS__)
#define PK_FE_11(f, a, ...) PK_F1_(f, a) PK_FE_10(f, __VA_ARGS__)
#define PK_FE_12(f, a, ...) PK_F1_(f, a) PK_FE_11(f, __VA_ARGS__)
#define PK_FE_13(f, a, ...) PK_F1_(f, a) PK_FE_12(f, __VA_ARGS__)
#define PK_FE_14(f, a, ...) PK_F1_(f, a) PK_FE_13(f, __VA_ARGS__)
#define PK_FE_15(f, a, ...) PK_F1_(f, a) PK_FE_14(f, __VA_ARGS__)
#define PK_FE_16(f, a, ...) PK_F1_(f, a) PK_FE_15(f, __VA_ARGS__)
#define PK_FE_17(f, a, ...) PK_F1_(f, a) PK_FE_16(f, __VA_ARGS__)
#define PK_FE_18(f, a, ...) PK_F1_(f, a) PK_FE_17(f, __VA_ARGS__)
#define PK_FE_19(f, a, ...) PK_F1_(f, a) PK_FE_18(f, __VA_ARGS__)
#define PK_FE_20(f, a, ...) PK_F1_(f, a) PK_FE_19(f, __VA_ARGS__)
#define PK_FE_21(f, a, ...) PK_F1_(f, a) PK_FE_20(f, __VA_ARGS__)
#define PK_FE_22(f, a, ...) PK_F1_(f, a) PK_FE_21(f, __VA_ARGS__)
#define PK_FE_23(f, a, ...) PK_F1_(f, a) PK_FE_22(f, __VA_ARGS__)
#define PK_FE_24(f, a, ...) PK_F1_(f, a) PK_FE_23(f, __VA_ARGS__)
#define PK_FE_25(f, a, ...) PK_F1_(f, a) PK_FE_24(f, __VA_ARGS__)
#define PK_FE_26(f, a, ...) PK_F1_(f, a) PK_FE_25(f, __VA_ARGS__)
#define PK_FE_27(f, a, ...) PK_F1_(f, a) PK_FE_26(f, __VA_ARGS__)
#define PK_FE_28(f, a, ...) PK_F1_(f, a) PK_FE_27(f, __VA_ARGS__)
#define PK_FE_29(f, a, ...) PK_F1_(f, a) PK_FE_28(f, __VA_ARGS__)
#define PK_FE_30(f, a, ...) PK_F1_(f, a) PK_FE_29(f, __VA_ARGS__)
#define PK_FE_31(f, a, ...) PK_F1_(f, a) PK_FE_30(f, __VA_ARGS__)
#define PK_FE_32(f, a, ...) PK_F1_(f, a) PK_FE_31(f, __VA_ARGS__)
// Gives back its 33rd argument. With three names, these fill places 1 to 3 and push the list
// along, so its 30th entry, PK_FE_3, lands on N. A higher limit needs a new PK_FE_ macro, another
// parameter before N and a new entry at the head of the list in PK_FIELDS, all together.
#define PK_FE_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17,  \
                    _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, N, \
                    ...)                                                                          \
  N
// Up to 32 names per call; call it again for more.
#define PK_FIELDS(f, ...)                                                                         \
  PK_FE_PICK_(__VA_ARGS__, PK_FE_32, PK_FE_31, PK_FE_30, PK_FE_29, PK_FE_28, PK_FE_27, PK_FE_26,  \
              PK_FE_25, PK_FE_24, PK_FE_23, PK_FE_22, PK_FE_21, PK_FE_20, PK_FE_19, PK_FE_18,     \
              PK_FE_17, PK_FE_16, PK_FE_15, PK_FE_14, PK_FE_13, PK_FE_12, PK_FE_11, PK_FE_10,     \
              PK_FE_9, PK_FE_8, PK_FE_7, PK_FE_6, PK_FE_5, PK_FE_4, PK_FE_3, PK_FE_2, PK_FE_1)    \
  (f, __VA_ARGS__)
