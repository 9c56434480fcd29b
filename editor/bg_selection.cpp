/*
 * Shows ten theme buttons and applies the one that is pressed. The chooser instance makes the
 * buttons and destroys them with itself; a button tests the pointer in its own step and, when
 * pressed, runs apply_theme, tells the history and closes the chooser. The kThemes table ties a
 * background name to its music, grid and card picture, and its order gives the button numbers.
 */
#include "editor/bg_selection.h"

#include "game/context.h"
#include "editor/cursor.h"
#include "editor/editormanager.h"
#include "editor/palette.h"
#include "editor/panels.h"
#include "editor/toggle.h"
#include "engine/assets.h"
#include "level/levelmanager.h"
#include "game/globals.h"

namespace pelko {

PK_DEFINE_KIND(bg_selection)
PK_DEFINE_KIND(bg1)

const Theme kThemes[10] = {
    {"bg_ground", "music_ground", "editor_overworld", 8, false},
    {"bg_underground", "music_underground", "editor_underground", 9, true},
    {"bg_underwater", "music_underwater", "editor_underwater", 11, true},
    {"bg_desert", "music_desert", "editor_desert", 16, false},
    {"bg_snow", "music_snow", "editor_snow", 17, false},
    {"bg_sky", "music_sky", "editor_sky", 15, false},
    {"bg_forest", "music_forest", "editor_forest", 14, false},
    {"bg_ghost_house", "music_ghost", "editor_ghost", 12, true},
    {"bg_airship", "music_airship", "editor_airship", 13, false},
    {"bg_castle", "music_castle", "editor_castle", 10, true}};

const Theme* theme_of(const std::string& bg) {
  for (const Theme& t : kThemes)
    if (bg == t.bg) return &t;
  return nullptr;
}

int theme_index(const std::string& bg) {
  const Theme* t = theme_of(bg);
  return t ? int(t - kThemes) : 0;
}

void choose_grid(pk::World& w) {
  // Reads the picture from the world, so a new background must be set before this runs.
  const Theme* t = theme_of(w.backgrounds[0].picture);
  bool light = (t && t->dark) || global.modo_noche == 1;
  for (grid* g : w.all<grid>()) g->light = light ? 1 : 0;
}

void apply_theme(pk::World& w, const std::string& bg) {
  pk::Background& b = w.backgrounds[0];
  if (w.assets.find_sprite(bg)) {
    b.picture = bg;
    b.visible = true;
  }
  const Theme* t = theme_of(bg);
  if (!t) return;
  if (levelmanager* lm = level_manager(w)) lm->levelmusic = t->music;
  if (creator_jugar_editar* p = play_button(w)) {
    // The button's music_editor names the track started last, so that track is stopped before the
    // new name replaces it.
    if (!p->music_editor.empty()) w.audio.stop(p->music_editor);
    p->music_editor = t->music_editor;
    w.audio.play(p->music_editor, 99, true);
  }
  choose_grid(w);
  for (card_item* c : w.all<card_item>())
    if (c->obj == "ground") c->obj_draw = t->bg_other;
}

// Destroying a chooser runs its on_destroy, which takes the buttons along and clears the cards'
// marks.
void close_chooser(pk::World& w) {
  for (bg_selection* s : w.all<bg_selection>()) s->destroy();
}

void bg_selection::on_create() {
  sprite_index = world->assets.find_sprite("spr_bg_selection");
  image_speed = 0;
  depth = kOverlayDepth;
  for (int i = 0; i < 10; ++i)
    if (bg1* b = world->create<bg1>(x, y)) {
      const Theme& t = kThemes[i];
      // Set before anchor(), whose offsets are worked out from it: button 7 goes in the second
      // column, 84 across and 57 + 24 * 2 = 105 down.
      b->value = i;
      b->bg_s = t.bg;
      b->bg_other = t.bg_other;
      b->s_music_editor = t.music_editor;
      b->sprite_index = world->assets.find_sprite("spr_bg1");
      b->image_index = i;
      b->image_speed = 0;
      b->depth = kOverlayDepth - 1;
      b->anchor();
      buttons_.push_back(b->id);
    }
}

void bg_selection::on_destroy() {
  for (int i : buttons_)
    if (pk::Instance* b = world->find_any(i)) b->destroy();
  for (pk::Instance* c : world->all(card_bg1::desc())) static_cast<card_bg1*>(c)->active = 0;
  for (card_bg* c : world->all<card_bg>()) c->active = 0;
}

void bg1::on_step() {
  active = under_pointer() ? 1 : 0;
  if (world->input.button_pressed() && active == 1) choose();
}

void bg1::choose() {
  pk::World& w = *world;
  w.audio.play(snd_ed::inventory);
  // Kept before apply_theme overwrites it; the history is given both the old and the new name.
  std::string was = w.backgrounds[0].picture;
  apply_theme(w, bg_s);
  if (editormanager* m = editor_manager(w)) {
    m->alarm[editormanager::close_overlay] = 15;
    if (level_of(w).editing()) m->history.theme_changed(was, bg_s);
  }
  // Comes last, because it destroys the button whose method is running, through the chooser's
  // on_destroy.
  close_chooser(w);
}

void bg1::on_draw() {
  anchor();
  draw_self();
  if (active == 1) world->draw.sprite(world->assets.find_sprite("spr_bg1_hover"), 0, x + 40, y);
}

}  // namespace pelko
