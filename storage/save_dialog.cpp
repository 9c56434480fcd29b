#include "storage/save_dialog.h"

#include "editor/panels.h"
#include "game/restart_edition.h"
#include "engine/assets.h"
#include "engine/files.h"
#include "storage/level_file.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "game/globals.h"
#include "storage/autosave.h"
#include "storage/controls.h"
#include "terrain/ground.h"
#include "storage/editor_links.h"
#include "storage/level_names.h"
#include "storage/load_list.h"
#include "game/sounds.h"
#include "storage/notices.h"
#include "storage/scene_doc.h"

namespace pelko {

PK_DEFINE_KIND(button_save_load_menu)
PK_DEFINE_KIND(panel_save_load)
PK_DEFINE_KIND(button_save_load)
PK_DEFINE_KIND(window_alert)
PK_DEFINE_KIND(input)
PK_DEFINE_KIND(button_notification_aceptar)
PK_DEFINE_KIND(button_notification_cancelar)

namespace {
SaveNotice g_notice = SaveNotice::next_frame;
// The chooser's close mark, at the top right of its panel.
constexpr double kChooserX = 200, kChooserY = 36, kChooserW = 128, kChooserH = 108;
}  // namespace

void set_save_notice(SaveNotice n) { g_notice = n; }
SaveNotice save_notice() { return g_notice; }

// --- the edit menu's button ------------------------------------------------

void button_save_load_menu::on_create() {
  depth = -96;  // on the edit menu
  sprite_index = world->assets.sprite("spr_button_save_load_menu");
  image_speed = 0;
}

void button_save_load_menu::on_step() {
  selected = pointer_on(*this) ? 1 : 0;
  if (!pressed_on(*this)) return;
  world->audio.play(snd::menu_open);
  // The edit menu gives way to the chooser (its buttons, this one among
  // them, go with it).
  for (edit_menu* m : world->all<edit_menu>()) m->destroy();
  world->create<panel_save_load>(0, 0);
}

void button_save_load_menu::on_draw() {
  draw_self();
  if (selected == 1)
    world->draw.sprite(world->assets.sprite("spr_button_save_load_menu_hl"), 0, x, y);
}

// --- the chooser -----------------------------------------------------------

void panel_save_load::on_create() {
  depth = -30;
  set_panel_state(*world, 1);
  if (auto* s = make_at<button_save_load>(*world, 212, 63)) save_ = s->id;
  if (auto* l = make_at<button_save_load>(*world, 212, 105)) {
    l->image_index = button_save_load::load;
    load_ = l->id;
  }
}

void panel_save_load::on_destroy() {
  destroy_id(*world, save_);
  destroy_id(*world, load_);
}

// The chooser has no way out of its own in the game's rules; a press on its
// close mark shuts it.
void panel_save_load::on_step() {
  double cx = world->camera.x, cy = world->camera.y;
  double px = pointer_x(*world) - cx, py = pointer_y(*world) - cy;
  double l = kChooserX + kChooserW - 22, t = kChooserY + 3;
  if (world->input.button_pressed() && px >= l && px < l + 20 && py >= t && py < t + 20) {
    world->audio.play(snd::item_deselect);
    set_panel_state(*world, 0);
    destroy();
  }
}

void panel_save_load::on_draw() {
  pk::Draw& d = world->draw;
  const pk::Assets& a = world->assets;
  double cx = world->camera.x, cy = world->camera.y;
  draw_panel(d, a.sprite("spr_panel"), PanelLook::night, cx + kChooserX, cy + kChooserY, kChooserW,
             kChooserH);
  d.sprite(a.sprite("spr_title_chooser"), 0, cx + kChooserX + 10, cy + kChooserY + 5);
  d.sprite(a.sprite("spr_button_close"), 0, cx + kChooserX + kChooserW - 22, cy + kChooserY + 3);
}

void button_save_load::on_create() {
  depth = -31;
  sprite_index = world->assets.sprite("spr_button_save_load");
  image_speed = 0;
}

void button_save_load::on_step() {
  if (!pressed_on(*this)) return;
  bool saving = image_index < 0.5;
  world->audio.play(snd::menu_open);
  if (panel_save_load* p = world->first<panel_save_load>()) {
    p->destroy();  // this button goes with it; what follows still runs
    world->audio.play(snd::item_select);
  }
  set_panel_state(*world, 2);
  double cx = world->camera.x, cy = world->camera.y;
  if (saving)
    world->create<window_alert>(cx, cy);
  else
    world->create<panel_list>(cx, cy);
}

// --- the save dialog -------------------------------------------------------

void window_alert::on_create() {
  depth = -30;
  if (auto* i = make_at<input>(*world, 79, 81)) input_ = i->id;
  if (auto* a = make_at<button_notification_aceptar>(*world, 198, 131)) accept_ = a->id;
  if (auto* c = make_at<button_notification_cancelar>(*world, 68, 131)) {
    c->owner = id;
    cancel_ = c->id;
  }
}

void window_alert::on_destroy() {
  for (int i : {input_, accept_, cancel_}) destroy_id(*world, i);
}

void window_alert::on_draw() {
  pk::Draw& d = world->draw;
  const pk::Assets& a = world->assets;
  d.rect_color(x, y, x + 384, y + 216, pk::c_black, 0.4, false);
  draw_panel(d, a.sprite("spr_panel"), PanelLook::night, x + 56, y + 48, 272, 118);
  d.sprite(a.sprite("spr_title_save"), 0, x + 192 - 54, y + 56);
}

// --- the name field --------------------------------------------------------

namespace {
// Takes the last character (all its UTF-8 bytes) off the text.
void drop_last(std::string& s) {
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}
}  // namespace

void input::on_create() {
  depth = -32;
  sprite_index = world->assets.sprite("spr_input");
  image_speed = 0;
  world->input.text.clear();
}

void input::on_destroy() { world->input.text.clear(); }

void input::on_step() {
  pk::Input& in = world->input;
  // Backspace takes one character, and keeps taking them while held.
  bool back = in.check(pk::vk::backspace);
  backspace_held_ = back ? backspace_held_ + 1 : 0;
  if (in.pressed(pk::vk::backspace) || (backspace_held_ > 20 && backspace_held_ % 3 == 0))
    drop_last(in.text);
  pk::Draw& d = world->draw;
  d.font = global.font;
  if (d.text_width(texto) < TX - 48 || back)
    texto = in.text;
  else
    in.text = texto;
}

void input::on_draw() {
  pk::Draw& d = world->draw;
  draw_self();
  d.font = global.font;
  d.halign = pk::HAlign::left;
  d.valign = pk::VAlign::top;
  d.color = 0x1b1b2f;
  d.text(x + 1, y + 24, texto);
  // The typing mark blinks after the name.
  if ((world->frame / 20) % 2 == 0)
    d.sprite(world->assets.sprite("spr_input_caret"), 0, x + 2 + d.text_width(texto), y + 22);
  d.color = pk::c_white;
}

// --- accept ----------------------------------------------------------------

void button_notification_aceptar::on_create() {
  depth = -32;
  sprite_index = world->assets.sprite("spr_button_accept");
  image_speed = 0;
}

std::string button_notification_aceptar::path() const {
  return global.directorio + level_file_of(nombre);
}

void button_notification_aceptar::fields(pk::Fields& f) const {
  PK_FIELDS(f, nombre);
  f.add("writing", job_ ? 1.0 : 0.0);
}

void button_notification_aceptar::on_step() {
  if (job_) {
    // Presses wait too: the busy picture stands until the file is on disk.
    bool due = g_notice == SaveNotice::when_done ? job_->done() : world->frame != job_frame_;
    if (due) finish_save();
    return;
  }
  if (!pressed_on(*this)) return;
  const input* field = world->first<input>();
  std::string name = field ? field->texto : "";
  switch (check_level_name(name)) {
    case NameCheck::empty:
      world->audio.play(snd::wrong);
      toast::show(*world, toast::Picture::name_missing);
      return;
    case NameCheck::not_a_file:
      world->audio.play(snd::wrong);
      toast::show(*world, toast::Picture::bad_name);
      return;
    case NameCheck::ok:
      break;
  }
  // Every pause writes over the autosave without asking: a level saved under
  // its name would be lost at the next one.
  if (level_file_of(name) == kAutosaveName) {
    world->audio.play(snd::wrong);
    toast::show(*world, toast::Picture::autosave_name);
    return;
  }
  if (world->first<load_image>()) return;  // a save is on its way
  world->audio.play(snd::accept);
  nombre = name;
  if (pk::file_exists(path())) {
    if (toast* t = toast::show(*world, toast::Picture::replace, 140)) t->borrar = path();
    return;
  }
  begin_wait();
}

void button_notification_aceptar::begin_wait() {
  load_image::show(*world);
  if (levelmanager* lm = world->first<levelmanager>()) lm->nopause = 1;
  world->activate_all();
  alarm[0] = 120;
}

namespace {
bool anything_to_save(const pk::World& w) { return w.first<restart_edition>() || w.first<ground>(); }
}  // namespace

void button_notification_aceptar::on_timer(int slot) {
  if (slot != 0) return;
  world->activate_all();
  if (anything_to_save(*world)) {
    user(write_save);
    return;
  }
  if (levelmanager* lm = world->first<levelmanager>()) lm->nopause = 0;
  if (load_image* l = world->first<load_image>()) l->destroy();
  toast::show(*world, toast::Picture::no_elements);
}

void button_notification_aceptar::on_user(int n) {
  if (n != write_save || job_) return;
  LevelDoc doc;
  pk::Instance* marker = start_marker(*world);
  doc.settings = scene_settings(*world, marker ? double(marker->x) : 0, marker ? double(marker->y) : 0);
  doc.ground = scene_ground(*world);
  doc.objects = scene_records(*world);
  // The text is made here; the helper thread writes it beside the old file
  // and puts it in its place in one step, so a failed write leaves any old
  // level as it was. The busy picture stays until then.
  job_ = write_level_in_background(path(), doc);
  job_frame_ = world->frame;
}

void button_notification_aceptar::finish_save() {
  job_->wait();  // done already when the frame found it so
  bool written = job_->ok();
  job_.reset();
  if (load_image* l = world->first<load_image>()) l->destroy();
  end_hold_soon(*world);
  if (!written) {
    // Why is on standard error already; the dialog stays for another try.
    toast::show(*world, toast::Picture::not_saved);
    return;
  }
  toast::show(*world, toast::Picture::saved);
  set_panel_state(*world, 0);
  if (window_alert* w = world->first<window_alert>()) w->destroy();
}

// Quitting while a save is on its way waits for it, and a save still in its
// wait (the busy picture showing) is written first: nothing built is lost.
void button_notification_aceptar::on_game_end() {
  if (!job_ && alarm[0] > 0) {
    alarm[0] = -1;
    world->activate_all();
    if (anything_to_save(*world)) user(write_save);
  }
  if (job_) job_->wait();
}

// --- cancel ----------------------------------------------------------------

void button_notification_cancelar::on_create() {
  depth = -32;
  sprite_index = world->assets.sprite("spr_button_cancel");
  image_speed = 0;
}

void button_notification_cancelar::on_step() {
  if (!pressed_on(*this) || world->first<toast>() || world->first<load_image>()) return;
  world->audio.play(snd::item_select);
  set_panel_state(*world, 0);
  destroy_id(*world, owner);
}

}  // namespace pelko
