// What the program's entry point needs of the game.
#pragma once
#include <string>
#include <vector>

namespace pk {
class World;
}

namespace pelko {

struct StartOptions {
  std::string data_dir;  // working folder; empty = the per-user folder
  std::string play;      // --play NAME
  std::string edit;      // --edit NAME
  std::string scene;     // --scene NAME
  bool touch = false;    // --touch: on-screen keys with the mouse or a touch screen
  // The frames depend on the input alone (headless, scripted or recorded
  // runs): a named save is waited for in the frame after it starts, rather
  // than noticed in whichever frame finds it on disk.
  bool repeatable = true;
};

// Registers every kind and scene and the globals of the state dump.
void register_game(pk::World& w, const StartOptions& opt);
// The names of the kinds the game's scenes place (some not built yet).
std::vector<std::string> placed_kind_names();
// The scene the game starts in.
const char* first_scene();
// After the first scene is built and game start ran: the --play / --edit /
// --scene start, through the usual transition.
void start_game(pk::World& w, const StartOptions& opt);

}  // namespace pelko
