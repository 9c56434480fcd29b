/*
 * Translates between contents codes, pictures and kinds by searching one table in order; the first
 * matching row wins. Lookups by picture share one helper, which also accepts a row's second
 * picture.
 */
#include "game/contents.h"

#include "engine/mathx.h"
#include "engine/world.h"
#include "game/tables.h"

namespace pelko {

namespace {
const ContentsRow* row_of_picture(const std::string& picture) {
  for (const ContentsRow& r : tables().contents)
    if (picture == r.contents->picture ||
        (r.contents->alt_picture && picture == r.contents->alt_picture))
      return &r;
  return nullptr;
}
}  // namespace

std::string code_to_picture(double code) {
  for (const ContentsRow& r : tables().contents) {
    if (pk::feq(r.contents->code, code)) return r.contents->picture;
    // Rows without a second code are skipped here, so kNoCode itself never matches as one.
    if (r.contents->alt_code != kNoCode && pk::feq(r.contents->alt_code, code))
      return r.contents->alt_picture;
  }
  return "";
}

double picture_to_code(const std::string& picture) {
  const ContentsRow* r = row_of_picture(picture);
  return r ? r->contents->code : -1;
}

std::string picture_to_kind(const std::string& picture) {
  const ContentsRow* r = row_of_picture(picture);
  return r ? r->name : "";
}

pk::Instance* picture_to_instance(pk::World& w, double x, double y, const std::string& picture) {
  const ContentsRow* r = row_of_picture(picture);
  const pk::KindDesc* k = r ? r->kind() : nullptr;
  // A row can exist for a kind that cannot be made; that gives null, like an unknown picture.
  if (!k || !k->make) return nullptr;
  return w.create(*k, x, y);
}

}  // namespace pelko
