// The player character.
#pragma once
#include "engine/instance.h"

namespace pelko {

class pelko : public pk::Instance {
  PK_KIND(pelko, pk::Instance)

 public:
  double state = 0;       // 0 standing, 1 on the ground moving, 2 in the air, 3 climbing, 4 on a wall
  double statedelay = 0;  // frames without support below
  double jumpnow = 0;     // 0 none, 1 rising with the key held, 2 released or falling
  double holding = 0;     // 0 nothing, 2 holding in front (1 carrying, 3 riding)
  double isduck = 0, isduckhold = 0;
  double isswim = 0;
  double stompstyle = 0;  // 1 during a spin jump
  double isslip = 0;
  double snow = 0;
  double turning = 0;
  double skidnow = 0, noisy = 0;
  double invincible = 0;  // 1 mercy time, -1 star
  double iamkicking = 0;
  double netsmack = 0;
  double firing = 0;
  double disablecontrols = 0;
  double isflashing = 0;
  double search_x = 8, search_y = 16;
  double tiempo_pasado = -500;
  double hspeedmax = 0;
};

}  // namespace pelko
