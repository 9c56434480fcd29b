/*
 * Lets the player pick a saved level and loads it into the editor. Pressing a list_item opens an
 * alert_load for that file and closes the panel_list; "no" goes back to a new list. "Yes" shows
 * the busy picture and starts two timers on the button, which call clear_editor and then
 * finish_load on the alert. The document is read at the clearing step and kept in the alert until
 * the load step uses it. Parts refer to each other by instance id, so each use looks the other one
 * up again.
 */
#include "storage/load_list.h"

#include "game/restart_edition.h"
#include "engine/assets.h"
#include "engine/files.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "game/globals.h"
#include "entities/coin.h"
#include "entities/physicsparent.h"
#include "entities/wrench.h"
#include "game/context.h"
#include "game/kind_refs.h"
#include "level/level_end.h"
#include "storage/controls.h"
#include "terrain/blockparent.h"
#include "terrain/block_rock.h"
#include "terrain/bumper.h"
#include "terrain/goal_ground.h"
#include "terrain/ground.h"
#include "editor/bg_selection.h"
#include "storage/editor_links.h"
#include "storage/editor_load.h"
#include "storage/level_names.h"
#include "storage/load_guardabot.h"
#include "game/sounds.h"
#include "storage/notices.h"
#include "storage/save_dialog.h"
#include "storage/thumbnail.h"

namespace pelko {

PK_DEFINE_KIND(panel_list)
PK_DEFINE_KIND(list_item)
PK_DEFINE_KIND(alert_load)
PK_DEFINE_KIND(noti_load_button)

namespace {
// The kind may be null, as a pointer from a kind reference can be; then nothing is destroyed.
void destroy_all(pk::World& w, const pk::KindDesc* k) {
  if (k)
    for (pk::Instance* i : w.all(*k)) i->destroy();
}
}  // namespace

// --- the list --------------------------------------------------------------

void panel_list::on_create() {
  depth = -30;
  if (auto* c = make_at<button_notification_cancelar>(*world, 84, 171)) {
    c->image_index = button_notification_cancelar::load_cancel;
    // The cancel button destroys its owner by this id, and on_destroy then takes the button away
    // too.
    c->owner = id;
    cancel_ = c->id;
  }
  start(280, 175, 257, 175, bt_load_next::desc(), bt_load_before::desc());
}

pk::Instance* panel_list::make_item(const std::string& name, double vx, double vy) {
  auto* i = make_at<list_item>(*world, vx, vy);
  if (i) i->texto = name;
  return i;
}

void panel_list::on_destroy() {
  destroy_id(*world, cancel_);
  level_list::on_destroy();
  my_list.clear();
}

void panel_list::on_draw() {
  pk::Draw& d = world->draw;
  const pk::Assets& a = world->assets;
  double cx = world->camera.x, cy = world->camera.y;
  d.rect_color(cx, cy, cx + 384, cy + 216, pk::c_black, 0.4, false);
  draw_panel(d, a.sprite("spr_panel"), PanelLook::night, cx + 72, cy, 240, 206);
  d.sprite(a.sprite("spr_title_select_level"), 0, cx + 127, cy + 4);
  if (my_list.empty()) {
    d.font = global.font;
    d.halign = pk::HAlign::center;
    d.color = 0xd8d8e0;
    d.text(cx + 192, cy + 90, "No saved levels yet.");
    d.color = pk::c_white;
    d.halign = pk::HAlign::left;
  }
}

void list_item::on_create() {
  depth = -31;
  sprite_index = world->assets.sprite("spr_list_item");
  image_speed = 0;
  // Until this timer runs, on_step ignores presses, so a press in the first 20 frames chooses
  // nothing.
  alarm[0] = 20;
}

void list_item::on_timer(int slot) {
  if (slot == 0) ready = 1;
}

void list_item::on_step() {
  if (ready != 1 || texto.empty() || !pressed_on(*this)) return;
  world->audio.play(snd::menu_open);
  // The name is handed over before the list is closed, and choose() keeps its own copy in myfile.
  if (auto* a = world->create<alert_load>(world->camera.x, world->camera.y)) a->choose(texto);
  if (panel_list* l = world->first<panel_list>()) l->destroy();
}

void list_item::on_draw() { draw_level_item(*this, texto); }

// --- the confirmation ------------------------------------------------------

void alert_load::on_create() {
  depth = -30;
  if (auto* y = make_at<noti_load_button>(*world, 198, 131)) {
    y->owner = id;
    yes_ = y->id;
  }
  if (auto* n = make_at<noti_load_button>(*world, 68, 131)) {
    // The two buttons are told apart by their frame alone: on_step and fields() both split them at
    // 0.5.
    n->image_index = noti_load_button::no;
    n->owner = id;
    no_ = n->id;
  }
}

void alert_load::choose(const std::string& name) {
  myfile = name;
  // Cleared first, so a file that is missing or unreadable shows an empty frame and not an earlier
  // picture.
  has_picture_ = false;
  std::string path = global.directorio + myfile;
  if (check_level_name(myfile) != NameCheck::ok || !pk::file_exists(path)) return;
  // Problems found here are dropped. clear_editor reads the file again and reports them then.
  std::vector<std::string> problems;
  if (std::optional<LevelDoc> d = read_level(path, &problems)) {
    picture_ = level_thumbnail(*d, world->assets, 128, 56);
    has_picture_ = true;
  }
}

void alert_load::on_destroy() {
  destroy_id(*world, yes_);
  destroy_id(*world, no_);
}

void alert_load::on_draw() {
  pk::Draw& d = world->draw;
  const pk::Assets& a = world->assets;
  d.rect_color(x, y, x + 384, y + 216, pk::c_black, 0.4, false);
  const pk::Sprite* panel = a.sprite("spr_panel");
  draw_panel(d, panel, PanelLook::night, x + 56, y + 14, 272, 152);
  d.font = global.font;
  d.halign = pk::HAlign::center;
  d.valign = pk::VAlign::top;
  d.color = 0xffd84a;
  d.text(x + 192, y + 20, fit_text(d, myfile, 240));
  d.color = pk::c_white;
  d.halign = pk::HAlign::left;
  d.rect_color(x + 126, y + 31, x + 257, y + 88, 0x121830, 1, false);
  if (has_picture_) d.image(picture_, x + 128, y + 32);
  draw_panel(d, panel, PanelLook::frame, x + 125, y + 30, 134, 60);
  d.sprite(a.sprite("spr_load_question"), 0, x + 78, y + 96);
}

void alert_load::clear_editor() {
  world->activate_all();
  // Read the level before anything is cleared: a file that is gone by now
  // leaves the editor as it is.
  std::string path = global.directorio + myfile;
  std::vector<std::string> problems;
  // The name and file are checked again, since the file may have gone while the question was on
  // screen.
  if (check_level_name(myfile) == NameCheck::ok && pk::file_exists(path))
    doc = read_level(path, &problems);
  // Nothing has been destroyed yet, so giving up only has to undo the busy state: the picture, the
  // panel state and the hold.
  if (!doc) {
    if (load_image* l = world->first<load_image>()) l->destroy();
    toast::show(*world, toast::Picture::not_found);
    set_panel_state(*world, 0);
    end_hold_soon(*world);
    destroy();
    return;
  }
  report_level_problems(path, problems);
  // The player_goal_orlan is a physicsparent too, but it must survive the clearing.
  for (physicsparent* i : world->all<physicsparent>())
    if (!i->is<player_goal_orlan>()) i->destroy();
  for (const pk::KindDesc* k :
       {&bumper::desc(), &wrench::desc(), &blockparent::desc(), &block_rock::desc(),
        &block_ice::desc(), kinds::pinchos.get(), &coin::desc(), &scoregoal::desc(),
        &ground::desc(), &spring_land::desc(), &ground3::desc()})
    destroy_all(*world, k);
  end_hold_soon(*world);
}

void alert_load::finish_load() {
  // clear_editor leaves the restore records standing. They have to go before the load, or the old
  // ones would stay beside those of the new level.
  for (restart_edition* r : world->all<restart_edition>()) r->destroy();
  user(load);
}

void alert_load::on_user(int n) {
  if (n == apply_theme) {
    const std::string& bg = level_of(*world).theme();
    const Theme* t = theme_of(bg);
    // A background of no theme falls back to the first theme here. The load branch below keeps the
    // present values instead.
    bg_other = t ? t->bg_other : kThemes[0].bg_other;
    s_music_editor = t ? t->music_editor : kThemes[0].music_editor;
    apply_loaded_theme(*world, bg);
    return;
  }
  if (n != load || myfile.empty() || !doc) return;
  load_doc_into_editor(*world, global.directorio + myfile, *doc);
  if (const Theme* t = theme_of(level_of(*world).theme())) {
    bg_other = t->bg_other;
    s_music_editor = t->music_editor;
  }
  // With the document gone, a second load event does nothing.
  doc.reset();
  toast::show(*world, toast::Picture::loaded);
  if (load_image* l = world->first<load_image>()) l->destroy();
  destroy();
}

void noti_load_button::on_create() {
  depth = -31;
  sprite_index = world->assets.sprite("spr_noti_load_button");
  image_speed = 0;
  alarm[2] = 15;
}

void noti_load_button::on_step() {
  // The busy picture acts as a lock: while it stands, neither button answers, so a second press
  // cannot restart the timers.
  if (canpress != 1 || !pressed_on(*this) || world->first<load_image>()) return;
  world->audio.play(snd::accept);
  auto* owner_alert = world->find_as<alert_load>(owner);
  if (image_index >= 0.5) {  // no: back to the list
    world->create<panel_list>(world->camera.x, world->camera.y);
    if (owner_alert) owner_alert->destroy();
    return;
  }
  if (levelmanager* lm = world->first<levelmanager>()) lm->nopause = 1;
  load_image::show(*world);
  // Clearing comes 10 frames before loading. The order matters, because finish_load needs the
  // document that clear_editor read.
  alarm[clear] = 30;
  alarm[load] = 40;
}

void noti_load_button::on_timer(int slot) {
  // Looked up at each timer, because the alert may be gone: a failed clear_editor destroys it, and
  // the load step then finds no alert.
  auto* a = world->find_as<alert_load>(owner);
  if (slot == 2) canpress = 1;
  if (!a) return;
  if (slot == clear) a->clear_editor();
  if (slot == load) a->finish_load();
}

}  // namespace pelko
