// Stand-ins for kinds of other subsystems, used only while the real kinds are
// not part of the game yet.
#pragma once
#include "level_fixture.h"
#include "game/globals.h"

namespace pelko::test {

class ground : public pk::Instance {
  PK_KIND(ground, pk::Instance)
 public:
  void on_create() override { sprite_index = cell_sprite(); }
};
class spring : public pk::Instance {
  PK_KIND(spring, pk::Instance)
};
class score : public pk::Instance {
  PK_KIND(score, pk::Instance)
 public:
  static inline int last_handler = -1;
  void on_user(int n) override { last_handler = n; }
};
// A brick pays one stone when charges are on, or removes itself.
class ICE : public pk::Instance {
  PK_KIND(ICE, pk::Instance)
 public:
  void on_create() override {
    if (global.cobrar == 1) {
      if (global.piedra >= 1)
        global.piedra -= 1;
      else
        destroy();
    }
  }
};
// The slide the player rides.
class slider : public pk::Instance {
  PK_KIND(slider, pk::Instance)
};
// The autoscroll marker and the editor's player figure.
class autoscroll : public pk::Instance {
  PK_KIND(autoscroll, pk::Instance)
};
class pelko_editor : public pk::Instance {
  PK_KIND(pelko_editor, pk::Instance)
};
// A dropped reserve item.
class reserveitem : public pk::Instance {
  PK_KIND(reserveitem, pk::Instance)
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

// The kinds by name, stand-in or real.
inline const pk::KindDesc& ground_kind() { return kind_or_stand_in<ground>("ground"); }
inline const pk::KindDesc& spring_kind() { return kind_or_stand_in<spring>("spring"); }
inline const pk::KindDesc& score_kind() { return kind_or_stand_in<score>("score"); }
inline const pk::KindDesc& ice_kind() { return kind_or_stand_in<ICE>("ICE"); }
inline const pk::KindDesc& coin_kind() { return kind_or_stand_in<coin>("coin"); }
inline const pk::KindDesc& reserve_kind() { return kind_or_stand_in<reserveitem>("reserveitem"); }
inline const pk::KindDesc& slider_kind() { return kind_or_stand_in<slider>("slider"); }
inline const pk::KindDesc& autoscroll_kind() { return kind_or_stand_in<autoscroll>("autoscroll"); }
inline const pk::KindDesc& editor_figure_kind() {
  return kind_or_stand_in<pelko_editor>("pelko_editor");
}
inline bool score_is_stand_in() { return &score_kind() == &score::desc(); }

}  // namespace pelko::test
