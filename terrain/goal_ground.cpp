/*
 * Sets up two placed ground pieces, a spring that throws the player sideways and a still stone.
 * Both clear an older copy from their spot on creation, so the newest one stays.
 */
#include "terrain/goal_ground.h"

#include "engine/world.h"
#include "game/families.h"
#include "game/kind.h"

namespace pelko {

PELKO_DEFINE_KIND(spring_land, .stored = "obj_spring_land")
PELKO_DEFINE_KIND(ground3, .stored = "obj_ground3")

void replace_twin(pk::Instance& self) {
  for (pk::Instance* i : self.world->all(self.kind()))
    if (i != &self && i->x == self.x && i->y == self.y) i->destroy();
}

void spring_land::contacts(pk::ContactTable& t) { t.on<playerparent>(&spring_land::touch_player); }

void spring_land::on_create() {
  replace_twin(*this);
  set_sprite("spr_spring_land");
  image_speed = 0;
  image_index = 0;
  depth = 2;
}

void spring_land::on_timer(int slot) {
  if (slot == t_rest) image_index = 0;
}

// Thrown back the way he came, with a little hop; pressed in, the coil
// takes a moment before it throws again.
void spring_land::touch_player(pk::Instance& p) {
  // While the rest timer runs the spring ignores contact, so one touch gives one throw in 12
  // frames.
  if (alarm[t_rest] > 0) return;
  // Box centres decide the side, whatever the sprites' origins; equal centres throw to the right.
  double mine = (bbox_left() + bbox_right()) / 2.0, his = (p.bbox_left() + p.bbox_right()) / 2.0;
  p.hspeed = his < mine ? -kBack : kBack;
  p.vspeed = -kUp;
  image_index = 1;
  alarm[t_rest] = kRest;
  world->audio.play("snd_spring_land", 5);
}

void ground3::on_create() {
  replace_twin(*this);
  set_sprite("spr_ground3");
  image_speed = 0;
  depth = 2;
}

}  // namespace pelko
