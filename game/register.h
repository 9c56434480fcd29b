// Each folder registers its own kinds in its register.cpp, one kind a line:
//
//   void register_terrain_kinds() {
//     add_kinds({&ICE::desc(), &block_rock::desc(), ...});
//   }
//
// register_game() (shell/game.cpp) calls them bottom-up in the folder order.
#pragma once
#include <initializer_list>

namespace pk {
struct KindDesc;
}

namespace pelko {

// Registers the kinds with their stored identifiers; the tables built from
// their traits follow the registry by themselves.
void add_kinds(std::initializer_list<const pk::KindDesc*> kinds);

void register_game_kinds();
void register_entities_kinds();
void register_terrain_kinds();
void register_player_kinds();
void register_level_kinds();
void register_editor_kinds();
void register_storage_kinds();
void register_resources_kinds();
void register_ui_kinds();
void register_shell_kinds();

}  // namespace pelko
