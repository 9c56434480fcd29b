// Sounds and music of the menus, dialogs and the end of a level.
#pragma once

namespace pelko::snd {

inline constexpr const char* accept = "snd_accept";          // a choice taken
inline constexpr const char* item_select = "snd_select";     // an item or page chosen
inline constexpr const char* item_deselect = "snd_deselect"; // a panel let go
inline constexpr const char* menu_open = "snd_menu_open";
inline constexpr const char* wrong = "snd_wrong";            // refused
inline constexpr const char* correct = "snd_correct";        // confirmed
inline constexpr const char* inventory = "snd_inventory";
inline constexpr const char* pause_sound = "snd_pause";
inline constexpr const char* title_music = "music_title";

}  // namespace pelko::snd
