// Scripted input for headless runs and replays: one event per line,
// "FRAME EVENT ...", '#' starts a comment, frames count from 0 and events
// apply at the start of their frame.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/input.h"

namespace pk {

struct ScriptEvent {
  std::vector<std::string> words;  // the event without its frame
  int line = 0;
};

class InputScript {
 public:
  // Reads a script; bad lines are reported (with their line number) and skipped.
  bool load(const std::string& path, std::string* err);
  bool parse(const std::string& text, const std::string& name);
  // Applies the events of `frame`; returns false when one of them is "quit".
  bool apply(uint64_t frame, Input& input, double scale) const;
  size_t size() const;

 private:
  std::map<uint64_t, std::vector<ScriptEvent>> events_;
};

}  // namespace pk
