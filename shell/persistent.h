// The persistent controller: globals, settings, window, input translation,
// scene transitions and the debug text. Lives for the whole run.
#pragma once
#include <array>
#include <string>

#include "engine/image.h"
#include "engine/instance.h"

namespace pelko {

class persistent : public pk::Instance {
  PK_KIND(persistent, pk::Instance)

 public:
  double mode = 0;  // 1 while a scene change is being shown
  double done = 0;  // progress of the black fade, 0..1
  double s = 2;     // window scale factor
  double vk_movimientos = 0, vk_saltos = 0;
  double modo_android = 0;
  bool has_back = false;
  pk::Image back;  // the captured frame
  std::string message;
  double showfps = 0;
  double port_x = 0, port_y = 0;
  double gamepad = 0;
  std::array<double, 4> leftstick{};
  double fullscreen = 0, filter = 1, vsync = 0;
  std::array<int, 9> mobile_keys{};
};

}  // namespace pelko
