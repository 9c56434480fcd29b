// The building cursor: builds into a running level. It places on a press
// (no painting), pays the creation charges of what it places, moves and
// erases some placed things, and chooses the player's tool with three of
// the cards. The player brings one along wherever it plays.
#pragma once
#include "editor/cursor.h"

namespace pelko {

class cursor1 : public cursor_base {
  PK_KIND(cursor1, cursor_base)

 public:
  void on_create() override;
  void on_step() override;

 private:
  // In the editor, while the level is edited, the editor cursor does all
  // the work and this one stands aside.
  bool standing_aside() const;
  void touch();
  void touch_placed(pk::Instance& i);
  int remembered_coin_ = 0;
};

}  // namespace pelko
