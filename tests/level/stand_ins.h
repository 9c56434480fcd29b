// Stand-ins for kinds of other subsystems, used only while the real kinds are
// not part of the game yet.
#pragma once
#include "level_fixture.h"
#include "editor/pelko_editor.h"
#include "entities/score.h"
#include "game/globals.h"
#include "game/utility.h"
#include "terrain/block_brick.h"
#include "terrain/ground.h"
#include "terrain/spring.h"

namespace pelko::test {

// The slide the player rides.
class slider : public pk::Instance {
  PK_KIND(slider, pk::Instance)
};
// The autoscroll marker.
class autoscroll : public pk::Instance {
  PK_KIND(autoscroll, pk::Instance)
};
class coin : public pk::Instance {
  PK_KIND(coin, pk::Instance)
};
// Not in the activation lists: the manager only wakes it.
class bystander : public pk::Instance {
  PK_KIND(bystander, pk::Instance)
 public:
  void on_create() override { sprite_index = cell_sprite(); }
};

// The kinds by name, stand-in or real (the editor's figure is real).
inline const pk::KindDesc& coin_kind() { return kind_or_stand_in<coin>("coin"); }
inline const pk::KindDesc& slider_kind() { return kind_or_stand_in<slider>("slider"); }
inline const pk::KindDesc& autoscroll_kind() { return kind_or_stand_in<autoscroll>("autoscroll"); }
inline const pk::KindDesc& editor_figure_kind() { return pelko_editor::desc(); }

}  // namespace pelko::test
