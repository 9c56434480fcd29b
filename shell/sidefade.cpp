/*
 * Moves the band's edges while drawing it, 15 pixels per draw.
 */
#include "shell/sidefade.h"

#include "engine/world.h"

namespace pelko {

PK_DEFINE_KIND(sidefade)

static constexpr double kStep = 15;

void sidefade::on_create() {
  this->pk::Instance::persistent = true;  // it outlives the change it causes
  depth = -1000001;
}

void sidefade::on_draw() {
  const pk::Camera& c = world->camera;
  world->draw.rect_color(c.x + left, c.y, c.x + right, c.y + c.h, pk::c_black, 1, false);
  right += kStep;
  if (stage == 2) left += kStep;
  // In a view 384 wide this holds at the 29th draw, when right reaches 435.
  if (stage == 1 && right > c.w + 50) {
    stage = 2;
    world->goto_scene(goal);
  }
  if (left > c.w + 50) destroy();
}

}  // namespace pelko
