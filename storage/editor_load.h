// The editor's loader: puts a level file of the level folder into the editor
// scene, as the load confirmation does (and `--edit NAME` at start-up).
#pragma once
#include <string>

namespace pk {
class World;
}

namespace pelko {

struct LevelDoc;

// The confirmation's user handler 0: settings, start marker, time limit,
// theme, ground tiles and restore records (each creates its object at its
// next step). False, with the scene left as it was, when the file is
// missing, unreadable or not a level of the level folder.
bool load_into_editor(pk::World& w, const std::string& name);
// The same for a document already read from `path` (named in messages).
void load_doc_into_editor(pk::World& w, const std::string& path, const LevelDoc& doc);
// The confirmation's user handler 1: the theme of a background, applied to
// the editor (level and editor music, grid, ground card), and the background
// chooser closed.
void apply_loaded_theme(pk::World& w, const std::string& background);

}  // namespace pelko
