// Kinds named by a string are on one list (game/kind_refs.h): this keeps the
// list honest against what the game registers, and the traits tables against
// the registry.
#include "game/kind_refs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/contents.h"
#include "game/kind.h"
#include "game/tables.h"
#include "shell/game.h"
#include "support/test_world.h"

namespace pelko {
namespace {

// Meant to fail as soon as a listed kind gets its definition: its name then resolves in the
// registry while its traits still sit on the planned list.
TEST(KindRefs, AKindNotBuiltYetIsNotRegistered) {
  test::TestWorld registers_everything;
  for (const KindRef* r : kinds::planned())
    EXPECT_EQ(pk::KindRegistry::get().by_name(r->name()), nullptr)
        << "\"" << r->name() << "\" is built now: move its traits to its PELKO_DEFINE_KIND, "
        << "take it off PELKO_PLANNED_KINDS and name it by its type";
}

TEST(KindRefs, AKindNamedFromBelowIsRegistered) {
  test::TestWorld registers_everything;
  for (const KindRef* r : kinds::named_from_below()) {
    // A reference offers two views of a kind: get() gives its registered description, planned()
    // its row on the planned list. A name used from below must have the first and lack the second.
    EXPECT_NE(r->get(), nullptr) << "\"" << r->name() << "\" is not registered";
    EXPECT_EQ(r->planned(), nullptr);
  }
}

TEST(KindRefs, EachNameIsListedOnce) {
  // One set spans both lists, so a name fails at its second insert whether it repeats within a
  // list or sits on both.
  std::set<std::string> seen;
  for (const auto& list : {kinds::planned(), kinds::named_from_below()})
    for (const KindRef* r : list) EXPECT_TRUE(seen.insert(r->name()).second) << r->name();
}

TEST(KindRefs, EveryKindAScenePlacesIsRegisteredOrListed) {
  test::TestWorld registers_everything;
  std::set<std::string> planned;
  // Only the planned list excuses a missing kind; names used from below get no such pass, since
  // they must be registered anyway.
  for (const KindRef* r : kinds::planned()) planned.insert(r->name());
  for (const std::string& name : placed_kind_names())
    EXPECT_TRUE(pk::KindRegistry::get().by_name(name) || planned.count(name))
        << "a scene places \"" << name << "\", which is neither built nor listed";
}

TEST(KindTraits, StoredIdentifiersNameTheirKindsAndNoOther) {
  test::TestWorld registers_everything;
  const auto& reg = pk::KindRegistry::get();
  // Shared by both loops, so a planned kind cannot claim an identifier that a registered kind
  // already stores.
  std::set<std::string> ids;
  for (const pk::KindDesc* k : reg.all()) {
    const char* id = traits_of(*k).stored;
    if (!id) continue;
    EXPECT_TRUE(ids.insert(id).second) << id << " is stored for two kinds";
    // Compares descriptor addresses: looking up the identifier must lead back to this very kind,
    // not merely to some kind.
    EXPECT_EQ(reg.by_stored_id(id), k) << id;
  }
  // Planned kinds have no descriptor to look up, so only the uniqueness of their identifiers is
  // checked.
  for (const KindRef* r : kinds::planned()) {
    if (const char* id = r->planned()->stored) {
      EXPECT_TRUE(ids.insert(id).second) << id << " is stored for two kinds";
    }
  }
}

TEST(KindTraits, ContentsCodesAndPicturesAreEachTakenOnce) {
  test::TestWorld registers_everything;
  // Main and alternate codes share this set, and both sorts of picture share the next, so one
  // row's alternate cannot equal another row's main entry.
  std::set<double> codes;
  std::set<std::string> pictures;
  for (const ContentsRow& r : tables().contents) {
    const Contents& c = *r.contents;
    EXPECT_NE(c.code, kNoCode) << r.name;
    EXPECT_TRUE(codes.insert(c.code).second) << r.name << " repeats code " << c.code;
    EXPECT_TRUE(pictures.insert(c.picture).second) << r.name;
    if (c.alt_picture) {
      EXPECT_TRUE(pictures.insert(c.alt_picture).second) << r.name;
    }
    // Rows without an alternate code all hold kNoCode; inserting it would fail at the second such
    // row.
    if (c.alt_code != kNoCode) {
      EXPECT_TRUE(codes.insert(c.alt_code).second) << r.name;
    }
    // What a code shows reads back as the code, and creates the row's kind.
    EXPECT_EQ(picture_to_code(code_to_picture(c.code)), c.code) << r.name;
    EXPECT_EQ(picture_to_kind(c.picture), r.name);
  }
}

TEST(KindTraits, ChargesAndActivationGroupsComeFromTheRegisteredKinds) {
  test::TestWorld registers_everything;
  const KindTables& t = tables();
  for (const pk::KindDesc* k : t.charging) {
    const Charge& c = traits_of(*k).charge;
    EXPECT_TRUE(c.pays) << k->name;
    EXPECT_GT(c.cost, 0) << k->name;
    EXPECT_EQ(k->admit, &pay_creation_charge) << k->name << " would not pay";
  }
  // The converse of the loop above: a kind that does not pay must have no admit hook at all, so
  // giving it one for another purpose fails here.
  for (const pk::KindDesc* k : pk::KindRegistry::get().all()) {
    if (!traits_of(*k).charge.pays) {
      EXPECT_EQ(k->admit, nullptr) << k->name;
    }
  }
  std::set<std::string> woken;
  for (const pk::KindDesc* k : t.near_camera) woken.insert(k->name);
  EXPECT_TRUE(woken.count("ground"));
}

}  // namespace
}  // namespace pelko
