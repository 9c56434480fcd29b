// A level file of any bytes played for 40 frames in the play scene: loaded,
// its records made into objects and dropped, the objects running. Never a
// crash.
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "support/test_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pelko;
  std::string path = fuzz::input_file(data, size, "play.sav");
  std::filesystem::path p(path);
  test::TestWorld w;
  global.directorio = p.parent_path().string() + "/";
  global.levelguardabot = p.filename().string();
  w.world.start("rm_guardabot_play");
  w.run(40);
  return 0;
}
