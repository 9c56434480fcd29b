// Each subsystem registers its kinds in its own table (register.cpp in its
// folder); register_game() calls them in this order, then the storage table
// gives the kinds their stored identifiers.
#pragma once

namespace pelko {
void register_shell_kinds();
void register_level_kinds();
void register_player_kinds();
void register_entities_kinds();
void register_terrain_kinds();
void register_editor_kinds();
void register_storage_kinds();
void register_resources_kinds();
void register_ui_kinds();
void register_stored_ids();  // storage/kind_table.cpp
}  // namespace pelko
