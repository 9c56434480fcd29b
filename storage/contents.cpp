/*
 * Translates between item codes, picture names and kinds by searching one table from the top,
 * where the first match wins.
 */
#include "storage/contents.h"

#include "engine/kind.h"
#include "engine/mathx.h"
#include "engine/world.h"

namespace pelko {

namespace {
struct Row {
  double code;
  const char* picture;
  const char* kind;
};
// Kind `1up` is stored as one_up in code; its kind name stays "1up".
const Row kRows[] = {
    {1, pic::mushroom, "mushrooM1"},  {2, pic::fireflower, "fireflower"},
    {3, pic::cap, "cap"},             {-39, pic::leaf, "cap"},
    {-18, pic::one_up, "1up"},        {-21, pic::star, "star"},
    {-23, pic::spring, "spring"},     {-34, pic::korrapod, "korrapod"},
    {-60, pic::wispel, "wispel"},     {-61, pic::muncher, "muncher"},
    {-62, pic::rumbo_chase, "rumbo_chase"},
};
}  // namespace

std::string code_to_picture(double code) {
  for (const Row& r : kRows)
    if (pk::feq(r.code, code)) return r.picture;
  return "";
}

double picture_to_code(const std::string& picture) {
  // Must come before the search, whose leaf row would give -39. A leaf is written as 3, a code
  // that code_to_picture reads as the cap.
  if (picture == pic::leaf) return 3;
  // The rotten picture has no row of its own and shares the code and kind of 1up.
  if (picture == pic::rotten) return -18;
  for (const Row& r : kRows)
    if (picture == r.picture) return r.code;
  // No row uses -1, so it stands for an unknown picture.
  return -1;
}

std::string picture_to_kind(const std::string& picture) {
  if (picture == pic::rotten) return "1up";
  for (const Row& r : kRows)
    if (picture == r.picture) return r.kind;
  return "";
}

pk::Instance* picture_to_instance(pk::World& w, double x, double y, const std::string& picture) {
  std::string kind = picture_to_kind(picture);
  if (kind.empty()) return nullptr;
  const pk::KindDesc* k = pk::KindRegistry::get().by_name(kind);
  // A kind that is not registered or cannot be instantiated yields null, like an unknown picture.
  if (!k || !k->make) return nullptr;
  return w.create(*k, x, y);
}

}  // namespace pelko
