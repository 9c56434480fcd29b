/*
 * Lists the level files as items and opens the chosen one in a panel with its picture, theme and
 * counts. The file name travels in global.levelguardabot: gb_button::open sets it, gb_level reads
 * it on creation, and the play and delete buttons act on it, so it must be set before the panel is
 * made. Opening a panel blocks the items and hides the page controls; destroying the panel shows
 * the controls at once and frees the items a little later.
 */
#include "storage/browser.h"

#include "engine/assets.h"
#include "engine/files.h"
#include "engine/world.h"
#include "game/sounds.h"
#include "game/globals.h"
#include "game/kind_refs.h"
#include "storage/controls.h"
#include "storage/level_file.h"
#include "storage/level_names.h"
#include "game/sounds.h"
#include "storage/thumbnail.h"

namespace pelko {

PK_DEFINE_KIND(guardabot)
PK_DEFINE_KIND(gb_button)
PK_DEFINE_KIND(gb_level)
PK_DEFINE_ABSTRACT_KIND(gb_panel_button)
PK_DEFINE_KIND(bt_gb_play)
PK_DEFINE_KIND(bt_gb_delete)
PK_DEFINE_KIND(bt_gb_close)

const char* theme_title(const std::string& bg) {
  // Runs parallel to kBackgrounds, so a change in the order of one table must be made in the
  // other. A background outside the table has no title.
  static const char* const names[10] = {"Ground", "Underground", "Underwater", "Castle",
                                        "Ghost house", "Airship", "Forest", "Sky",
                                        "Desert", "Snow"};
  for (int i = 0; i < 10; ++i)
    if (bg == kBackgrounds[i]) return names[i];
  return "";
}

namespace {
// The page, previous and back buttons hide while a level panel is open.
void show_page_controls(pk::World& w, bool on) {
  for (pk::Instance* i : w.all(page_button::desc())) i->visible = on;
  if (const pk::KindDesc* back = kinds::button_back.get())
    for (pk::Instance* i : w.all(*back)) i->visible = on;
}

std::string count_of(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

// --- guardabot -------------------------------------------------------------

void guardabot::on_create() {
  global.pelkostart = 0;
  global.modojuego = 0;
  visible = true;
  depth = 10;
  // Title music that is already playing runs on instead of starting over.
  if (!world->audio.is_playing(snd::title))
    world->audio.play(snd::title, snd::music_priority, true);
  start(302, 102, 53, 102, bt_gb_next::desc(), bt_gb_before::desc());
}

pk::Instance* guardabot::make_item(const std::string& name, double vx, double vy) {
  auto* b = world->create<gb_button>(0, 0);
  if (!b) return nullptr;
  // Item positions are given relative to the view, so the instance is made at the origin and then
  // moved by the camera's corner.
  to_view(*b, vx, vy);
  b->texto = name;
  return b;
}

void guardabot::on_scene_end() {
  my_list.clear();
  world->audio.stop(snd::title);
}

void guardabot::on_draw() {
  pk::Draw& d = world->draw;
  const pk::Assets& a = world->assets;
  double cx = world->camera.x, cy = world->camera.y;
  d.sprite(a.sprite("spr_title_my_levels"), 0, cx + 192 - 50, cy + 16);
  d.font = global.font;
  d.halign = pk::HAlign::center;
  d.valign = pk::VAlign::top;
  // The backdrop runs through every colour: the words stand on a dark
  // shadow so that they read on all of them.
  auto say = [&](double vx, double vy, const std::string& t) {
    d.color = 0x1b1b2f;
    d.text(cx + vx + 1, cy + vy + 1, t);
    d.color = pk::c_white;
    d.text(cx + vx, cy + vy, t);
  };
  // Rounds up: 6 files make one page and 7 make two, since (7 + 5) / 6 is 2.
  size_t pages = (my_list.size() + 5) / 6;
  if (my_list.empty()) {
    say(192, 90, "No saved levels yet.");
    say(192, 104, "Make one with CREATE on the title.");
  } else if (pages > 1 && !world->first<gb_level>()) {
    say(192, 196, "Page " + std::to_string(int(page) + 1) + " of " + std::to_string(pages));
  }
  d.color = pk::c_white;
  d.halign = pk::HAlign::left;
}

// --- gb_button -------------------------------------------------------------

void gb_button::on_create() {
  sprite_index = world->assets.sprite("spr_gb_button");
  image_speed = 0;
  // texto is still empty here, because make_item sets it after creation. The alarm puts the
  // autosave test off until the name is known.
  alarm[open_autosave] = 2;
}

void gb_button::open() {
  // A blocked item ignores both the click and the autosave alarm, so a second panel does not open
  // over the first.
  if (texto.empty() || press != 0) return;
  world->audio.play(snd::item_select);
  global.levelguardabot = texto;
  // Blocks every item, this one included, since the panel covers part of the list and clicks on it
  // would also hit the items beneath.
  for (gb_button* b : world->all<gb_button>()) b->press = 1;
  show_page_controls(*world, false);
  world->create<gb_level>(world->camera.x + 49, world->camera.y + 31);
}

void gb_button::on_step() {
  if (pressed_on(*this)) open();
}

void gb_button::on_timer(int slot) {
  if (slot == unblock) press = 0;
  // The autosave opens itself whenever its page is shown.
  if (slot == open_autosave && texto == "2.sav") open();
}

void gb_button::on_draw() { draw_level_item(*this, texto); }

// --- gb_level --------------------------------------------------------------

void gb_level::on_create() {
  depth = -10;
  // The buttons are made before the file is looked at, so a panel whose file cannot be read can
  // still be closed. They are kept by id, with 0 for one that was not created, and looked up again
  // in on_destroy.
  auto* p = world->create<bt_gb_play>(0, 0);
  auto* d = world->create<bt_gb_delete>(0, 0);
  auto* c = world->create<bt_gb_close>(0, 0);
  play_ = p ? p->id : 0;
  delete_ = d ? d->id : 0;
  close_ = c ? c->id : 0;
  const std::string& name = global.levelguardabot;
  std::string path = global.directorio + name;
  // On this return or the next one the panel stays open with "No picture" and empty texts.
  if (check_level_name(name) != NameCheck::ok || !pk::file_exists(path)) return;
  std::vector<std::string> problems;
  std::optional<LevelDoc> doc = read_level(path, &problems);
  if (!doc) return;
  report_level_problems(path, problems);
  // The level's appearance stays in the global while the panel is open; on_destroy sets it to 2.
  if (doc->settings.apariencia) global.apariencia = *doc->settings.apariencia;
  picture_ = level_thumbnail(*doc, world->assets, 128, 108);
  has_picture_ = true;
  theme_ = theme_title(doc->settings.fondo.value_or(""));
  // Forest becomes "Forest at night", while a level without a known theme shows just "Night".
  if (doc->settings.modo_noche.value_or(0) == 1) theme_ += theme_.empty() ? "Night" : " at night";
  objects_ = count_of(doc->objects.size(), "object", "objects");
  ground_ = count_of(doc->ground.size(), "ground tile", "ground tiles");
}

void gb_level::on_destroy() {
  for (int i : {play_, delete_, close_})
    if (pk::Instance* b = world->find_any(i)) b->destroy();
  // The items stay blocked a while longer, so the click that closes the panel cannot also open an
  // item under the pointer.
  for (gb_button* b : world->all<gb_button>()) b->alarm[gb_button::unblock] = 15;
  show_page_controls(*world, true);
  global.apariencia = 2;
}

void gb_level::on_draw() {
  pk::Draw& d = world->draw;
  const pk::Assets& a = world->assets;
  const pk::Sprite* panel = a.sprite("spr_panel");
  draw_panel(d, panel, PanelLook::night, x, y, 288, 142);
  d.font = global.font;
  d.halign = pk::HAlign::left;
  d.valign = pk::VAlign::top;
  d.color = 0xffd84a;
  d.text(x + 19, y + 7, fit_text(d, global.levelguardabot, 230));
  // The level's picture in a sunken frame, or a note that there is none.
  d.rect_color(x + 10, y + 20, x + 143, y + 133, 0x121830, 1, false);
  if (has_picture_)
    d.image(picture_, x + 13, y + 23);
  // Drawn after the picture so that the frame lies on top. The 128 by 108 picture sits 3 pixels
  // inside the 134 by 114 frame on each side.
  draw_panel(d, panel, PanelLook::frame, x + 10, y + 20, 134, 114);
  d.color = 0xd8d8e0;
  if (!has_picture_) {
    d.halign = pk::HAlign::center;
    d.text(x + 77, y + 72, "No picture");
    d.halign = pk::HAlign::left;
  }
  d.text(x + 151, y + 92, theme_);
  d.text(x + 151, y + 103, objects_);
  d.text(x + 151, y + 114, ground_);
  d.color = pk::c_white;
}

void gb_level::fields(pk::Fields& f) const {
  f.add("picture", has_picture_ ? 1 : 0);
  f.add("theme", theme_);
}

// --- panel buttons ---------------------------------------------------------

void gb_panel_button::look(const char* sprite, double vx, double vy) {
  depth = -11;
  sprite_index = world->assets.sprite(sprite);
  image_speed = 0;
  to_view(*this, vx, vy);
  // Until this alarm sets press to 1 the button is deaf, which keeps the click that opened the
  // panel from reaching it. The sense is the reverse of gb_button, where 1 means blocked.
  alarm[0] = 15;
}

void gb_panel_button::on_timer(int slot) {
  if (slot == 0) press = 1;
}

void gb_panel_button::on_step() {
  // Once play or delete has asked for a scene change, further clicks on the panel do nothing.
  if (press == 1 && pressed_on(*this) && !world->scene_change_pending()) pressed();
}

void bt_gb_play::pressed() {
  if (global.levelguardabot.empty()) return;
  world->audio.stop(snd::title);
  world->audio.play(snd::inventory);
  // levelguardabot keeps its name through the change, whereas delete and close empty it.
  world->goto_scene("rm_guardabot_play");
}

void bt_gb_delete::pressed() {
  std::string name = global.levelguardabot;
  if (name.empty()) return;
  // Only a file of the level folder is ever deleted.
  // (A failure is told on standard error; the list then shows the file still.)
  if (check_level_name(name) == NameCheck::ok) delete_level(global.directorio + name);
  global.levelguardabot = "";
  world->restart_scene();
}

void bt_gb_close::on_step() {
  image_index = pointer_on(*this) ? 1 : 0;
  // The base step must still run, as it is what turns a click into pressed().
  gb_panel_button::on_step();
}

void bt_gb_close::pressed() {
  world->audio.play(snd::item_deselect);
  global.levelguardabot = "";
  // The panel's on_destroy destroys this button as well, so this stays the last step.
  if (gb_level* l = world->first<gb_level>()) l->destroy();
}

}  // namespace pelko
