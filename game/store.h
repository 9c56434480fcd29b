// The resource store "recursos2.ini" (section "Recursos"): every change of a
// resource is written at once, one open-write-close per change.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

// The store's path in the working folder.
std::string store_path();
// Writes one key with its value; false (and a message) when the write failed.
bool store_write(const std::string& key, double value);
// Writes several keys in one open and close.
bool store_write(std::initializer_list<std::pair<const char*, double>> keys);
bool store_write(const std::vector<std::pair<const char*, double>>& keys);

}  // namespace pelko
