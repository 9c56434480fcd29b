// Writes level files for trying the game and for measuring it: "demo" (a
// short level with every ground shape, blocks, springs, bumpers and gates) and
// "stress" (a long level of thousands of tiles and objects, 48,000 px unless
// a width is given). "script" writes the run-and-jump replay of the benchmarks.
//   pelko_make_level demo|stress FILE [WIDTH]
//   pelko_make_level script FILE [FRAMES]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/tools/level_gen.h"

int main(int argc, char** argv) {
  std::string what = argc >= 3 ? argv[1] : "";
  if ((argc != 3 && argc != 4) || (what != "demo" && what != "stress" && what != "script")) {
    std::fprintf(stderr, "usage: %s demo|stress FILE [WIDTH]\n       %s script FILE [FRAMES]\n",
                 argv[0], argv[0]);
    return 2;
  }
  int n = argc == 4 ? std::atoi(argv[3]) : 0;
  if (what == "script") {
    std::ofstream f(argv[2], std::ios::binary | std::ios::trunc);
    f << pelko::levelgen::run_and_jump_script(n > 0 ? n : 3000);
    f.close();
    return f ? 0 : 1;
  }
  if (what == "stress" && argc == 4 && (n < 384 || n > 1000000)) {
    std::fprintf(stderr, "%s: WIDTH is 384 to 1000000 pixels\n", argv[0]);
    return 2;
  }
  pelko::LevelDoc doc =
      what == "demo" ? pelko::levelgen::demo() : pelko::levelgen::stress(n > 0 ? n : 48000);
  if (!pelko::write_level(argv[2], doc)) return 1;
  std::printf("%s: %zu ground tiles, %zu objects\n", argv[2], doc.ground.size(),
              doc.objects.size());
  return 0;
}
