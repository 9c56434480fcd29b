// Replays of saved levels: a level file in a folder of its own that the play
// scene loads, and a script of key events played into the world frame by
// frame, the way a player's keys arrive.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/globals.h"
#include "support/test_world.h"

namespace pelko::test {

// A key going down or up at the start of a frame.
struct KeyEvent {
  int frame;
  int key;
  bool down;
};

// A fresh folder (named after `folder` and this test program) holding the
// level the play scene loads as `file`; removed again at the end.
struct SavedLevelFolder {
  std::filesystem::path dir;
  std::string file;  // the level file's full name

  SavedLevelFolder(const std::string& folder, const std::string& name)
      : dir(std::filesystem::temp_directory_path() /
            (folder + "_" + std::to_string(::getpid()))),
        file((dir / name).string()) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    global.directorio = dir.string() + "/";
    global.levelguardabot = name;
  }
  ~SavedLevelFolder() { std::filesystem::remove_all(dir); }
  SavedLevelFolder(const SavedLevelFolder&) = delete;
  SavedLevelFolder& operator=(const SavedLevelFolder&) = delete;

  // Writes the level as the game stores text: with its closing zero.
  void write_text(const std::string& text) const {
    std::ofstream f(file, std::ios::binary);
    f.write(text.c_str(), std::streamsize(text.size() + 1));
  }
};

// Key events in frame order, played into a world as it steps.
class KeyScript {
 public:
  explicit KeyScript(std::vector<KeyEvent> events) : events_(std::move(events)) {}
  // Steps `t` up to frame `to` (counted from the first call), giving each
  // event to the input at the start of its frame; `after` runs after every
  // step with the number of frames stepped so far.
  void run_to(TestWorld& t, int to, const std::function<void(int frame)>& after = {}) {
    while (frame_ < to) {
      while (next_ < events_.size() && events_[next_].frame == frame_) {
        t.input.raw_key(events_[next_].key, events_[next_].down);
        ++next_;
      }
      t.world.step();
      ++frame_;
      if (after) after(frame_);
    }
  }
  int frame() const { return frame_; }

 private:
  std::vector<KeyEvent> events_;
  size_t next_ = 0;
  int frame_ = 0;
};

}  // namespace pelko::test
