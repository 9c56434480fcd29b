// The input script on any text: bad lines are reported, good ones apply
// without a crash.
#include "engine/input.h"
#include "engine/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  pk::InputScript script;
  script.parse(text, "fuzz.input");
  pk::Input input;
  input.pad_connect(true);
  for (uint64_t frame = 0; frame < 64; ++frame) {
    if (!script.apply(frame, input, 2)) break;
    input.begin_frame();
  }
  return 0;
}
