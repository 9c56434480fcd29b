// What a typed level name may be: the name of one file in the level folder,
// never a path.
#pragma once
#include <string>

namespace pelko {

enum class NameCheck {
  ok,
  empty,     // nothing typed
  not_a_file // a separator, a control character, or only dots
};

NameCheck check_level_name(const std::string& name);

// The level file of a typed name: the name and ".sav", nothing cut or added.
inline std::string level_file_of(const std::string& typed) { return typed + ".sav"; }

}  // namespace pelko
