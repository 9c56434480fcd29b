// Names of the sounds and music the level runtime plays or stops, kept in one
// place so that every kind asks for the same sound by the same name.
#pragma once

namespace pelko::snd {

inline constexpr const char* pmeter = "snd_p_meter";             // the run meter is full
inline constexpr const char* switch_alert = "snd_switch_alert";  // a timed effect runs out
inline constexpr const char* hurryup = "snd_hurryup";            // little time left
inline constexpr const char* switchsong = "snd_switchsong";      // the timed switch runs
inline constexpr const char* luster = "snd_luster";              // the star music
inline constexpr const char* death = "snd_death";                // the player is down (a jingle)
inline constexpr const char* course_clear = "snd_course_clear";  // the course is cleared
inline constexpr const char* gameover = "music_gameover";        // the game-over jingle
inline constexpr const char* title = "music_title";              // the title track
inline constexpr const char* path_open = "snd_path_open";  // a new stage opens
inline constexpr const char* step_on_enemy = "snd_step_on_enemy";
inline constexpr const char* kick = "snd_kick";
// The combo ladder of the orlan style: kick, kick2 .. kick7.
inline constexpr const char* kick_ladder[7] = {"snd_kick",  "snd_kick2", "snd_kick3", "snd_kick4",
                                               "snd_kick5", "snd_kick6", "snd_kick7"};

// Sounds of the items, coins, shots and tools.
inline constexpr const char* powerup = "snd_power_up";  // power-up items, the cap, the star
inline constexpr const char* coin = "snd_coin";
inline constexpr const char* sprout = "snd_sprout";  // something rises out of a block
inline constexpr const char* one_up = "snd_1up";
inline constexpr const char* fireball = "snd_fireball";  // an arrow shot
inline constexpr const char* bump = "snd_bump";          // a swing, a pickaxe, an arrow bursting
inline constexpr const char* leaf = "snd_leaf";
inline constexpr const char* cap = "snd_cap";

// Sound selectors: one fixed sound per role, so a role's sound is swapped in
// one place.
inline constexpr const char* jump_sound() { return "snd_jump"; }
inline constexpr const char* powerup_sound() { return powerup; }
inline constexpr const char* powerdown_sound() { return "snd_warp"; }
inline constexpr const char* spring_sound() { return "snd_spring"; }
inline constexpr const char* kick_sound() { return "snd_kick"; }
inline constexpr const char* explode_sound() { return "snd_explode"; }
inline constexpr const char* coin_sound() { return coin; }
inline constexpr const char* break_sound() { return "snd_break"; }
inline constexpr const char* sprout_sound() { return sprout; }
inline constexpr const char* fireball_sound() { return fireball; }
inline constexpr const char* switchsong_sound() { return "snd_switchsong"; }
inline constexpr const char* luster_sound() { return "snd_luster"; }
inline constexpr const char* hurryup_sound() { return "snd_hurryup"; }

// The end of a level.
inline constexpr const char* count = "snd_count";  // the clock counted into the score
inline constexpr const char* count_end = "snd_count_end";
inline constexpr const char* flagpole = "snd_flagpole";
inline constexpr const char* flag_song = "snd_flag_song";
inline constexpr const char* cheer = "snd_cheer";
inline constexpr const char* goal_vetra = "snd_goal_vetra";  // the vetra style's jingle

// The storm.
inline constexpr const char* rain = "snd_rain";
inline constexpr const char* thunder = "snd_thunder";

// Menus and dialogs.
inline constexpr const char* accept = "snd_accept";           // a choice taken
inline constexpr const char* item_select = "snd_select";      // an item or page chosen
inline constexpr const char* item_deselect = "snd_deselect";  // a panel let go
inline constexpr const char* menu_open = "snd_menu_open";
inline constexpr const char* wrong = "snd_wrong";      // refused
inline constexpr const char* correct = "snd_correct";  // confirmed: a pickup, a red coin mined, a menu choice
inline constexpr const char* inventory = "snd_inventory";
inline constexpr const char* pause_sound = "snd_pause";

// Music is looped at this priority so that effects never steal its voice.
inline constexpr int music_priority = 99;

}  // namespace pelko::snd
