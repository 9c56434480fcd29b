// Contents codes: what a question block releases and what the reserve item
// holds. The table is the contents traits of the kinds (game/kind.h), built
// and not yet built; codes are stored in level files, so they never change.
#pragma once
#include <string>

namespace pk {
class Instance;
class World;
}  // namespace pk

namespace pelko {

// Sprite names of the pictures the codes stand for.
namespace pic {
inline constexpr const char* mushroom = "spr_mushroom";
inline constexpr const char* fireflower = "spr_fireflower";
inline constexpr const char* cap = "spr_cap";
inline constexpr const char* leaf = "spr_leaf";
inline constexpr const char* one_up = "spr_1up";
inline constexpr const char* rotten = "spr_rotten_mushroom";
inline constexpr const char* star = "spr_star";
inline constexpr const char* spring = "spr_spring";
inline constexpr const char* korrapod = "spr_korrapod";
inline constexpr const char* wispel = "spr_wispel";
inline constexpr const char* muncher = "spr_muncher";
inline constexpr const char* rumbo_chase = "spr_rumbo_chase";
}  // namespace pic

// The picture of a code; "" (no picture) for any code not in the table.
std::string code_to_picture(double code);
// The code of a picture: a second picture of a kind reads as the kind's code
// (the leaf gives 3, the rotten mushroom -18); -1 for any other picture.
double picture_to_code(const std::string& picture);
// The name of the kind a picture creates ("" for none).
std::string picture_to_kind(const std::string& picture);
// Creates the kind of a picture at (x, y); null when the picture creates
// nothing or its kind does not exist in the game.
pk::Instance* picture_to_instance(pk::World& w, double x, double y, const std::string& picture);

}  // namespace pelko
