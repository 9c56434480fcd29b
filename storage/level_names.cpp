/*
 * Judges a typed name byte by byte; the unsigned cast keeps UTF-8 bytes from 0x80 up from counting
 * as control characters.
 */
#include "storage/level_names.h"

namespace pelko {

NameCheck check_level_name(const std::string& name) {
  if (name.empty()) return NameCheck::empty;
  bool only_dots = true;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return NameCheck::not_a_file;
    if (c != '.') only_dots = false;
  }
  return only_dots ? NameCheck::not_a_file : NameCheck::ok;
}

}  // namespace pelko
