// The spine of a running level: clock, p-meter, camera, activation, HUD.
#pragma once
#include <string>

#include "engine/instance.h"

namespace pelko {

class levelmanager : public pk::Instance {
  PK_KIND(levelmanager, pk::Instance)

 public:
  double editor = 0;       // 1 while editing, 0 while playing
  double leveltime = 0;    // time limit in clock units
  std::string levelmusic;  // the level's music (sound name)
  double nopause = 0;      // 1: every level kind kept active
  double barrier = 1;      // 1 during the first 3 frames
  double pmeter = 0;       // 0..7; 6 and 7 mean full
  double slowdown = 0;
  double switchon = 0;
  double pwarning = 0;
  double canpause = 0;  // 1 once a loaded level may be paused
  int follow = 0;  // camera target when there is no player
};

}  // namespace pelko
