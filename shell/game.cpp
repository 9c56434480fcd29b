#include "shell/game.h"

#include <cstdio>
#include <vector>

#include "editor/bg_selection.h"
#include "editor/palette.h"
#include "engine/files.h"
#include "engine/world.h"
#include "level/level_scenes.h"
#include "game/globals.h"
#include "game/register.h"
#include "game/store.h"
#include "shell/persistent.h"
#include "shell/scenes.h"
#include "storage/editor_load.h"
#include "storage/save_dialog.h"
#include "ui/title_scene.h"

namespace pelko {

namespace {

StartOptions g_start;

struct Spot {
  const char* kind;
  double x, y;
};

struct SceneTable {
  const char* name;
  double width, height;
  pk::Color color;
  std::vector<Spot> spots;
  bool level = false;  // holds the level manager
  void (*extra)(pk::World&) = nullptr;  // what the spots cannot say (card values, a loaded level)
};

// The editor: the palette row, the grid of the theme, and the level of
// `--edit NAME`, loaded as the editor's own loader loads one.
void editor_extra(pk::World& w) {
  place_palette(w, kEditorPalette);
  // A new level is built in the ground theme.
  if (w.backgrounds[0].picture.empty()) apply_theme(w, "bg_ground");
  choose_grid(w);
  if (!global.edit_load_name.empty()) {
    load_into_editor(w, global.edit_load_name);
    global.edit_load_name.clear();
  }
}

// Saved-level play: the building palette, its box and the erase tool.
void play_extra(pk::World& w) {
  place_palette(w, kPlayPalette);
  place(w, "up_CUADRO", 0, 0);
  place(w, "erase", 0, 0);
}

// What each scene holds before any code runs. Screen controls place
// themselves at their offsets from the view, so they start at the origin.
const std::vector<SceneTable>& scene_tables() {
  static const std::vector<SceneTable> t = {
      {"rm_logo", 384, 216, 0x14122a, {{"persistent", 0, 0}, {"logo", 192, 100}}, false},
      {"rm_title",
       384,
       216,
       0x1c2a4a,
       {{"bg", 0, 0},
        {"cursor", 0, 0},
        {"informacion", 0, 0},
        {"modo_creacion", 0, 0},
        {"mis_niveles", 0, 0},
        {"arrow_big", 340, 176},
        {"button_start", 0, 0}},
       false,
       title_scene_start},
      {"rm_editor",
       9600,
       432,
       0x5c94fc,
       {{"editormanager", 0, 0},
        {"cursor", 0, 0},
        {"panel_left", 0, 0},
        {"menu_editor", 0, 0},
        {"erase", 0, 0},
        {"expand", 0, 0},
        {"robot", 0, 0},
        {"grid", 0, 0},
        {"pelko_editor", 64, 352},
        {"creator_jugar_editar", 0, 0},
        {"goalcard", 2000, 336},
        {"recurssos", 0, 0},
        {"advert_controller", 0, 0}},
       true,
       editor_extra},
      {"rm_guardabot",
       384,
       216,
       0x1c2a4a,
       {{"bg", 0, 0}, {"guardabot", 0, 0}, {"button_back", 0, 0}},
       false},
      {"rm_guardabot_play",
       9600,
       432,
       0x5c94fc,
       {{"load_guardabot", 0, 0},
        {"pelko", 64, 352},
        {"card_bg1", 0, 0},
        {"panel_left208", 0, 0},
        {"recurssos", 0, 0},
        {"advert_controller", 0, 0}},
       true,
       play_extra},
      {"rm_gameover", 384, 216, 0x000000, {{"game_over", 192, 100}}, false},
      // Only for looking at the art: `--scene rm_gallery`.
      {"rm_gallery", 384, 216, 0x5c94fc, {{"pose_gallery", 0, 0}}, false},
  };
  return t;
}

}  // namespace

const StartOptions& start_options() { return g_start; }

std::vector<std::string> placed_kind_names() {
  std::vector<std::string> names = {"levelmanager"};  // every level scene's
  for (const SceneTable& t : scene_tables())
    for (const Spot& sp : t.spots) names.push_back(sp.kind);
  return names;
}

void register_game(pk::World& w, const StartOptions& opt) {
  g_start = opt;
  set_save_notice(opt.repeatable ? SaveNotice::next_frame : SaveNotice::when_done);
  // Bottom-up in the folder order.
  register_game_kinds();
  register_entities_kinds();
  register_terrain_kinds();
  register_player_kinds();
  register_level_kinds();
  register_editor_kinds();
  register_storage_kinds();
  register_resources_kinds();
  register_ui_kinds();
  register_shell_kinds();
  for (const SceneTable& t : scene_tables()) {
    pk::SceneDef s;
    s.name = t.name;
    s.width = t.width;
    s.height = t.height;
    s.color = t.color;
    const SceneTable* tp = &t;
    s.code = [tp](pk::World& world) {
      for (const Spot& sp : tp->spots) place(world, sp.kind, sp.x, sp.y);
      if (tp->extra) tp->extra(world);
    };
    if (t.level) add_level_manager(s);
    w.add_scene(s);
  }
  w.dump_globals = [](nlohmann::json& j) { global.to_json(j); };
  // Store changes made during a frame are written once, as it ends.
  w.frame_begins = store_frame_begins;
  w.frame_ends = store_frame_ends;
}

const char* first_scene() { return "rm_logo"; }

// A level named without its extension is found with it.
static std::string level_file_name(const std::string& name) {
  const std::string ext = ".sav";
  bool has_ext =
      name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
  if (!has_ext && !pk::file_exists(global.directorio + name) &&
      pk::file_exists(global.directorio + name + ext))
    return name + ext;
  return name;
}

void start_game(pk::World& w, const StartOptions& opt) {
  std::string to;
  if (!opt.play.empty()) {
    global.levelguardabot = level_file_name(opt.play);
    to = "rm_guardabot_play";
  } else if (!opt.edit.empty()) {
    global.edit_load_name = level_file_name(opt.edit);
    if (!pk::file_exists(global.directorio + global.edit_load_name))
      std::fprintf(stderr, "pelko: there is no level \"%s\"; the editor opens with an empty level\n",
                   (global.directorio + global.edit_load_name).c_str());
    to = "rm_editor";
  } else if (!opt.scene.empty()) {
    if (!w.has_scene(opt.scene)) {
      std::fprintf(stderr, "pelko: there is no scene \"%s\"; the game starts as usual\n",
                   opt.scene.c_str());
      return;
    }
    if (opt.scene == first_scene()) return;  // the usual start, wait and all
    to = opt.scene;
  }
  if (to.empty()) return;
  // The named scene replaces the logo's wait.
  if (persistent* p = controller(w)) p->alarm[4] = -1;
  w.goto_scene(to);
}

}  // namespace pelko
