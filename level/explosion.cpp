/*
 * Runs one explosion: creation picks its picture and speed by the current style, then the contact
 * table routes what it touches to a handler by family. The handlers return at once while the level
 * is edited. The combo count belongs to the instance, so one explosion's defeats climb the scale
 * together and the next starts at zero.
 */
#include "level/explosion.h"

#include "engine/world.h"
#include "game/kind.h"
#include "entities/enemyparent.h"
#include "game/context.h"
#include "game/globals.h"
#include "game/sounds.h"
#include "game/utility.h"
#include "player/pelko.h"
#include "terrain/block_rock.h"
#include "terrain/blockparent.h"

namespace pelko {

PELKO_DEFINE_KIND(explosion)

void explosion::contacts(pk::ContactTable& t) {
  Super::contacts(t);
  t.on<blockparent>(&explosion::touch_block);
  t.on<enemyparent>(&explosion::touch_enemy);
  t.on<block_rock>(&explosion::touch_breakable);
  t.on<pelko>(&explosion::touch_player);
}

void explosion::on_create() {
  bool vetra = global.apariencia == 1;
  set_sprite(vetra ? "spr_explosion_vetra" : "spr_explosion");
  image_index = 0;
  image_speed = vetra ? 0.4 : 0.45;
  depth = -60;
  hitpoint = 0;
  if (!outside_view(*this)) world->audio.play(snd::explode_sound(), 7);
}

void explosion::touch_block(pk::Instance& b) {
  if (level_of(*world).editing()) return;
  // The cast relies on the contact table, which binds this handler to blockparent.
  auto& block = static_cast<blockparent&>(b);
  // (An on/off block would stand; the game has none.)
  if (block.alarm[2] > 0) return;
  block.break_soon();
}

void explosion::touch_enemy(pk::Instance& e) {
  if (level_of(*world).editing()) return;
  auto& en = static_cast<enemyparent&>(e);
  // Checked before the scale advances, so an enemy that cannot be struck earns no score.
  if (en.hardness >= 99 || en.defeated()) return;
  musicalscale(*this, en, true);
  enemyparent::strike(en, *this, enemyparent::hit);
}

// Ice and rock blocks break on their own slot.
void explosion::touch_breakable(pk::Instance& b) {
  if (level_of(*world).editing()) return;
  if (b.alarm[0] <= 0) b.alarm[0] = 1;
}

void explosion::touch_player(pk::Instance& p) {
  if (level_of(*world).editing()) return;
  p.user(playerparent::hurt);
}

}  // namespace pelko
