/*
 * Takes a level from its goal to whatever follows. The goal post swaps the touching player for one
 * of two walk-off figures and arms its own end timer; the manager's music and clock stop, and
 * `clock_tally` turns `global.timer` into score, one step per alarm. When the end timer fires,
 * `finish_level` returns to editing or creates the cleared banner, whose text resets the globals
 * and changes scene. The flag-pole figure runs its own slide, walk and tally and leaves through
 * `return_to_menu`. Both walk-off figures read `global.powerup` for sprite and box, so the reset
 * has to come after them.
 */
#include "level/level_end.h"

#include "engine/assets.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "game/sounds.h"
#include "player/forms.h"
#include "player/pelko.h"
#include "game/globals.h"
#include "entities/cap.h"
#include "entities/physicsparent.h"
#include "entities/powerupparent.h"
#include "entities/score.h"
#include "game/context.h"
#include "game/families.h"
#include "game/kind_refs.h"
#include "game/scene_scripts.h"
#include "terrain/goal_ground.h"

namespace pelko {

PK_DEFINE_KIND(goalcard)
PK_DEFINE_KIND(goalpelko)
PK_DEFINE_KIND(player_goal_orlan)
PK_DEFINE_KIND(player_goal_vetra)
PK_DEFINE_KIND(superado_bg)
PK_DEFINE_KIND(superado_text)
PK_DEFINE_KIND(game_over)
PELKO_DEFINE_KIND(detroy_enemy)
PELKO_DEFINE_KIND(scoregoal, .stored = "obj_scoregoal")

namespace {
// A reference with no kind behind it gives null, and the call then does nothing.
void destroy_all(pk::World& w, const KindRef& kind) {
  if (const pk::KindDesc* k = kind.get())
    for (pk::Instance* i : w.all(*k)) i->destroy();
}
void stop_level(pk::World& w) {
  if (levelmanager* lm = w.first<levelmanager>()) {
    lm->user(3);       // music off
    lm->alarm[2] = 0;  // the clock stops
  }
  // Set even when no manager was found to silence.
  global.checkpoint = -4;
}
bool playing(const pk::World& w) {
  return level_of(w).level_manager() && !level_of(w).editing();
}
// A walk-off figure on a solid stands there, gravity off; anywhere else it
// falls with `fall_gravity`. It wears the player's box for the form, so it
// stands where the player stood. True on the ground.
void wear_player_box(pk::Instance& f) {
  f.mask_index = global.powerup == 0 ? small_mask(f.world->assets) : big_mask(f.world->assets);
}
bool settle(pk::Instance& f, double fall_gravity) {
  const bool grounded = f.world->place_meeting(f, f.x, f.y + 1, solid::desc());
  if (grounded) {
    f.gravity = 0;
    // Only downward speed is cut, so an upward push such as the orlan figure's -2 from a spring
    // survives even while the floor is still within reach.
    if (f.vspeed > 0) f.vspeed = 0;
  } else {
    f.gravity = fall_gravity;
  }
  return grounded;
}
// The course is cleared: a test play returns to editing, any other play
// shows the cleared screen.
void finish_level(pk::World& w) {
  // This runs from a delayed alarm, so the state is tested again here: a test play may have gone
  // back to editing since the goal was reached.
  if (!playing(w)) return;
  if (level_of(w).in_editor()) {
    if (pk::Instance* b = kinds::creator_jugar_editar.first(w)) b->user(1);
  } else {
    w.create<superado_bg>(w.camera.x, w.camera.y);
  }
}
}  // namespace

// The caller owns both flags, which must start at 0, and re-arms its own alarm while this returns
// true. With 12 on the clock, 250 per five and 50 per one, the timer goes 7, 2, 1, 0: four calls,
// 600 points, and the fourth returns false.
bool clock_tally(pk::World& w, double& started, double& finished, double per_five, double per_one) {
  double& t = global.timer;
  if (started == 0) {
    started = 1;
    if (t > 0) {
      w.audio.play(snd::count);
    } else {
      w.audio.play(snd::count_end);
      finished = 1;
    }
  }
  if (t > 4) {
    global.score += per_five;
    t -= 5;
  } else if (t >= 1) {
    global.score += per_one;
    t -= 1;
  }
  // `finished` is already 1 when the count began with an empty clock, which keeps the end sound
  // from playing twice in that call.
  if (t <= 0 && finished == 0) {
    finished = 1;
    w.audio.stop(snd::count);
    w.audio.play(snd::count_end);
  }
  return t > 0;
}

// --- goal card ---------------------------------------------------------------

void goalcard::on_create() {
  sprite_index = world->assets.sprite("spr_goalcard");
  image_speed = 0;
  image_index = 0;
  alarm[cycle] = 10;
}

void goalcard::on_timer(int slot) {
  switch (slot) {
    case cycle:
      // The first tally step sets `ready` to 1, which freezes the card on its current frame; until
      // then the frames run 0, 1, 2, 3 and back to 0.
      if (ready != 1) image_index = double((int(image_index) + 1) % 4);
      alarm[cycle] = 10;
      break;
    case tally:
      if (clock_tally(*world, ready, ready2, 250, 50)) alarm[tally] = 2;
      break;
    case end_level:
      finish_level(*world);
      break;
    default:
      break;
  }
}

void goalcard::on_user(int n) {
  if (n != jingle) return;
  world->audio.play(snd::goal_vetra);
  // Only a card showing its last frame, 3, gives the score popup.
  if (int(image_index) == 3)
    if (pk::Instance* s = kinds::score.create(*world, x + 16, y)) s->user(7);
}

// --- flag-pole goal ----------------------------------------------------------

void goalpelko::on_create() {
  stop_level(*world);
  sprite_index = look_sprite(world->assets, pose_strip(Pose::goal, 0));
  image_speed = 0;
  vspeed = 1.5;
  // Until this alarm sets `walking`, on_step returns before physics_step, so the slide keeps its
  // own vspeed.
  alarm[hop] = 130;
  world->audio.play(snd::flagpole);
}

void goalpelko::on_step() {
  if (const pk::KindDesc* e = kinds::enemyparent.get())
    for (pk::Instance* i : world->all(*e)) {
      kinds::smoke.create(*world, i->x, i->y);
      i->destroy();
    }
  if (walking != 1) return;
  physics_step();
  // Falling out of the scene ends the walk: the figure is hidden, put 32 above the bottom edge,
  // and its hspeed flips, say from 1 to -1. The test below reads that negative speed as the signal
  // to stop, and `turned` keeps the flip from happening again.
  if (y > world->scene_height && turned == 0) {
    visible = false;
    y = world->scene_height - 32;
    hspeed = -hspeed;
    turned = 1;
  }
  if (hspeed < 0) user(stop_walking);
  bool ground = vspeed == 0;
  sprite_index = look_sprite(world->assets, pose_strip(ground ? Pose::walk : Pose::jump, 0));
  if (!ground) image_index = 0;
}

void goalpelko::on_user(int n) {
  if (n == stop_walking) {
    walking = 0;
    hspeed = 0;
    image_speed = 0;
    // With the clock already at 0 the tally is skipped altogether, so its end sound is not heard
    // either.
    alarm[global.timer > 0 ? count : leave] = 1;
    return;
  }
  physicsparent::on_user(n);
}

void goalpelko::on_timer(int slot) {
  switch (slot) {
    case hop:
      world->audio.play(snd::flag_song);
      world->audio.play(snd::cheer);
      vspeed = -3;
      hspeed = 1;
      image_speed = 0.15;
      walking = 1;
      break;
    case count:
      if (clock_tally(*world, ready, ready2, 500, 100))
        alarm[count] = 4;
      else
        alarm[leave] = 1;
      break;
    case leave:
      // Checks again each frame until the song has ended, so the menu doesn't cut it off.
      if (world->audio.is_playing(snd::flag_song))
        alarm[leave] = 1;
      else
        return_to_menu(*world);
      break;
    default:
      break;
  }
}

void goalpelko::fields(pk::Fields& f) const {
  physicsparent::fields(f);
  PK_FIELDS(f, ready, ready2, walking, turned);
}

// --- orlan walk-off ------------------------------------------------------------

void player_goal_orlan::on_create() {
  stop_level(*world);
  if (levelmanager* lm = world->first<levelmanager>()) lm->alarm[4] = 0;  // no time-out
  // A clock of 300 needs 60 steps of 5, two frames apart, so the count runs from frame 300 to
  // about 418, ahead of the pose at 440 and the goal post's end at 500.
  alarm[tally] = 300;
  alarm[pose] = 440;
  // (Shells and clowns are enemies or held things; bosses are enemies too.)
  // Those asleep far from the view go too.
  for (const pk::KindDesc* d : {kinds::enemyparent.get(), kinds::holdparent.get(),
                                kinds::rumbo_chase_boss.get(), &powerupparent::desc()})
    if (d) world->activate_kind(*d);
  for (const pk::KindDesc* d : {kinds::enemyparent.get(), kinds::holdparent.get(),
                                kinds::rumbo_chase_boss.get(), &powerupparent::desc()})
    if (d)
      for (pk::Instance* i : world->all(*d)) {
        if (i->is<cap>()) continue;  // the player's cap stays
        world->create<detroy_enemy>(i->x, i->y);
        i->destroy();
      }
  sprite_index = look_sprite(world->assets, pose_strip(Pose::walk, global.powerup));
  image_speed = 0.15;
  start_x_ = x;
  wear_player_box(*this);
  gravity = kFall;
}

// A walk-off figure has no place in the layout: back to editing, it goes.
bool leaves_when_edited(pk::Instance& f) {
  // The true result tells on_step to return at once, since the figure has just been destroyed.
  if (!level_of(*f.world).editing()) return false;
  f.destroy();
  return true;
}

void player_goal_orlan::on_step() {
  if (leaves_when_edited(*this)) return;
  if (vspeed > 4) vspeed = 4;
  const bool grounded = settle(*this, kFall);
  // A stopped figure has still been through `settle`, so it can finish a fall. In the air the step
  // ends here and hspeed stays as it was.
  if (stopped == 1 || !grounded) return;
  // Counts grounded steps only. The walking speed is set further down, so the spring's -4 lasts
  // until all 20 are used up.
  if (bounce > 0) {
    --bounce;
    return;
  }
  direct = 1;
  hspeed = 1;
  // A wall only holds the figure for this step; `stopped` stays 0 and the walk is tried again on
  // the next one.
  if (world->place_meeting(*this, x + 1, y, solid::desc())) hspeed = 0;
  if (world->place_meeting(*this, x + 2, y, spring_land::desc())) {
    vspeed = -2;
    hspeed = -4;
    bounce = 20;
  }
  // Starting at x = 100 and moving 1 a step, the figure still walks at 206 and stops at 207,
  // unless it meets `ground3` sooner.
  if (x - start_x_ > 106 || world->place_meeting(*this, x, y, ground3::desc())) {
    hspeed = 0;
    direct = -1;
    stopped = 1;
    image_speed = 0;
  }
}

void player_goal_orlan::on_timer(int slot) {
  if (slot == tally && clock_tally(*world, ready, ready2, 250, 50)) alarm[tally] = 2;
  if (slot == pose) {
    sprite_index = look_sprite(world->assets, pose_strip(Pose::goal, global.powerup));
    image_speed = 0;
  }
}

void player_goal_orlan::on_draw() {
  pk::Draw& d = world->draw;
  // `direct` serves as the horizontal scale, so the -1 set on stopping mirrors the figure. The
  // shadow is drawn first to lie behind it.
  d.shadow(sprite_index, image_index, x, y, direct, 1, 0, 0.25);
  d.sprite_ext(sprite_index, image_index, x, y, direct, 1, 0, pk::c_white, 1);
}

// --- vetra walk-off --------------------------------------------------------------

void player_goal_vetra::on_create() {
  wear_player_box(*this);
  gravity = kFall;
  // Unlike the orlan figure, this one wakes nothing first, leaves no puffs and doesn't list
  // `powerupparent`.
  for (const KindRef* k : {&kinds::enemyparent, &kinds::holdparent}) destroy_all(*world, *k);
  sprite_index = look_sprite(world->assets, pose_strip(Pose::walk, global.powerup));
}

void player_goal_vetra::on_step() {
  if (leaves_when_edited(*this)) return;
  const bool grounded = settle(*this, kFall);
  if (vspeed > 4) vspeed = 4;
  if (stopped == 1) {
    hspeed = 0;
    return;
  }
  if (grounded) {
    hspeed = 1.5;
    sprite_index = look_sprite(world->assets, pose_strip(Pose::walk, global.powerup));
    image_speed = 0.2;
  } else {
    bool water = level_of(*world).underwater();
    sprite_index = look_sprite(world->assets, pose_strip(water ? Pose::swim : Pose::jump, global.powerup));
    // The jump strip is held still, on frame 0 while rising and 1 otherwise; the swim strip keeps
    // its animation.
    if (!water) {
      image_speed = 0;
      image_index = vspeed < 0 ? 0 : 1;
    }
  }
  // Takes effect on the next step, which zeroes hspeed. With a view 400 wide at x = 0 he stops
  // once past 416.
  if (x > world->camera.x + world->camera.w + 16) stopped = 1;
}

// --- vanishing puff --------------------------------------------------------------

void detroy_enemy::on_create() {
  set_sprite("spr_detroy_enemy");
  image_index = 0;
  image_speed = 0.35;
  depth = -60;
  // A whole level of enemies goes at once: one puff of sound for them all.
  if (!world->audio.is_playing("snd_detroy_enemy")) world->audio.play("snd_detroy_enemy", 4);
}

// --- goal post -------------------------------------------------------------------

void scoregoal::contacts(pk::ContactTable& t) { t.on<playerparent>(&scoregoal::touch_player); }

void scoregoal::on_create() {
  replace_twin(*this);
  set_sprite("spr_scoregoal");
  image_speed = 0;
  image_index = 0;
  depth = 3;
  alarm[wave] = kWave;
}

void scoregoal::touch_player(pk::Instance& p) {
  // `crossed` makes the goal count once, however long the contact lasts.
  if (crossed == 1 || !playing(*world) || !p.alive()) return;
  crossed = 1;
  // The position is copied before the player is destroyed, because the figure has to start there.
  const double px = p.x, py = p.y;
  p.destroy();
  if (global.apariencia == 1) {
    world->create<player_goal_vetra>(px, py);
    stop_level(*world);
    // The vetra figure has no timers, so the post counts the clock for it, from frame 60.
    alarm[tally] = kVetraTally;
  } else {
    world->create<player_goal_orlan>(px, py);  // it stops the level and counts the clock
  }
  if (score* s = world->create<score>(x, y)) s->user(score::points_1000);
  world->audio.play("snd_scoregoal", 10);
  alarm[end_level] = kEnd;
}

void scoregoal::on_timer(int slot) {
  switch (slot) {
    case wave:
      image_index = image_index == 0 ? 1 : 0;
      alarm[wave] = kWave;
      break;
    case tally:
      if (clock_tally(*world, ready, ready2, 250, 50)) alarm[tally] = 2;
      break;
    case end_level:
      finish_level(*world);
      break;
    default:
      break;
  }
}

// --- cleared screen --------------------------------------------------------------

void superado_bg::on_create() {
  depth = -150;
  sprite_index = world->assets.sprite("spr_superado_bg");
  image_index = 0;
  image_speed = 0.4;
  world->audio.play(snd::course_clear);
}

void superado_bg::on_step() {
  x = world->camera.x;
  y = world->camera.y;
}

void superado_bg::on_animation_end() {
  // Holding the last frame at speed 0 keeps the animation from ending again and creating a second
  // text.
  image_index = 13;
  image_speed = 0;
  world->create<superado_text>(world->camera.x + 84, world->camera.y + 100);
}

void superado_text::on_create() {
  depth = -151;
  sprite_index = world->assets.sprite("spr_superado_text");
  image_index = 0;
  image_speed = 0.47;
  // The score goes too, so this must not run before the tally is done; a tally still counting
  // would find the timer at 0.
  global.pelkostart = global.powerup = global.coins = global.timer = global.liveleves =
      global.score = 0;
  global.checkpoint = -4;
  global.checkpointroom = "-4";
  global.checkpoint_x = global.checkpoint_y = 0;
  destroy_all(*world, kinds::invincibility);
}

void superado_text::on_step() {
  x = world->camera.x + 84;
  y = world->camera.y + 100;
}

void superado_text::on_animation_end() {
  image_index = 20;
  image_speed = 0;
  // The finished text stays up for 60 more frames before the scene changes.
  alarm[to_browser] = 60;
}

void superado_text::on_timer(int slot) {
  if (slot == to_browser) world->goto_scene("rm_guardabot");
}

// --- game over -------------------------------------------------------------------

void game_over::on_create() {
  sprite_index = world->assets.sprite("spr_game_over");
  image_xscale = 2;
  image_yscale = 2;
  image_index = 0;
  image_speed = 0.4;
  world->audio.play(snd::gameover, snd::music_priority);
  touch_keys(*world, {4, 5});
  alarm[leave] = 360;
}

void game_over::on_animation_end() {
  image_index = 18;
  image_speed = 0;
}

void game_over::on_timer(int slot) {
  if (slot != leave) return;
  world->audio.stop(snd::gameover);
  world->audio.stop_all();
  // The globals are reset before the scene change is asked for. In any other mode only the sound
  // stops and this screen stays.
  if (global.modojuego == 0) {
    init_globals();
    world->goto_scene("rm_guardabot");
  }
}

}  // namespace pelko
