// The level as every kind sees it: editing or playing, in the editor or in
// saved-level play, the theme, night, underwater, and the player, the level
// manager and the editor manager. Ask it instead of looking these up:
//
//   if (level_of(*world).editing()) return;
//   if (playerparent* p = level_of(*world).player()) p->user(playerparent::hurt);
#pragma once
#include <string>

#include "engine/world.h"
#include "game/families.h"

namespace pelko {

// The editor's scene.
inline constexpr const char* kEditorScene = "rm_editor";

class LevelContext {
 public:
  explicit LevelContext(const pk::World& w) : w_(w) {}

  levelparent* level_manager() const { return w_.first<levelparent>(); }
  playerparent* player() const { return w_.first<playerparent>(); }
  pk::Instance* editor_manager() const;  // null outside the editor

  // The level manager's `editor` is 1; a scene without a manager is played.
  bool editing() const {
    const levelparent* m = level_manager();
    return m && m->editor == 1;
  }
  // The scene is the editor's, editing or test-playing.
  bool in_editor() const { return w_.scene_name == kEditorScene; }
  // A test play in the editor.
  bool test_playing() const { return in_editor() && !editing(); }

  // The picture of the scene's first background, which names the theme.
  const std::string& theme() const { return w_.backgrounds[0].picture; }
  bool theme_is(const char* picture) const { return theme() == picture; }
  bool underwater() const { return theme_is("bg_underwater"); }
  bool night() const;  // the night variant is on

 private:
  const pk::World& w_;
};

inline LevelContext level_of(const pk::World& w) { return LevelContext(w); }

}  // namespace pelko
