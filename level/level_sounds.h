// The level's sound selectors: one fixed sound per role, so a sound is
// swapped in one place; and the sounds of the end of a level and the storm.
#pragma once

namespace pelko::snd {

// Selectors.
inline constexpr const char* jump_sound() { return "snd_jump"; }
inline constexpr const char* powerup_sound() { return "snd_power_up"; }
inline constexpr const char* powerdown_sound() { return "snd_warp"; }
inline constexpr const char* fireball_sound() { return "snd_fireball"; }
inline constexpr const char* spring_sound() { return "snd_spring"; }
inline constexpr const char* kick_sound() { return "snd_kick"; }
inline constexpr const char* explode_sound() { return "snd_explode"; }
inline constexpr const char* coin_sound() { return "snd_coin"; }
inline constexpr const char* break_sound() { return "snd_break"; }
inline constexpr const char* sprout_sound() { return "snd_sprout"; }
inline constexpr const char* switchsong_sound() { return "snd_switchsong"; }
inline constexpr const char* luster_sound() { return "snd_luster"; }
inline constexpr const char* hurryup_sound() { return "snd_hurryup"; }

// The end of a level.
inline constexpr const char* count = "snd_count";          // the clock counted into the score
inline constexpr const char* count_end = "snd_count_end";
inline constexpr const char* flagpole = "snd_flagpole";
inline constexpr const char* flag_song = "snd_flag_song";
inline constexpr const char* cheer = "snd_cheer";
inline constexpr const char* course_clear = "snd_course_clear";  // the cleared banner's fanfare
inline constexpr const char* goal_vetra = "snd_goal_vetra";      // the vetra style's jingle
inline constexpr const char* gameover = "music_gameover";
inline constexpr const char* death = "snd_death";

// The storm.
inline constexpr const char* rain = "snd_rain";
inline constexpr const char* thunder = "snd_thunder";

}  // namespace pelko::snd
