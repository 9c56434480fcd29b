// Pelko's entry point: the command line, the backend, and the frame loop.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/input_script.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/world.h"
#include "platform/platform.h"
#include "shell/game.h"

namespace {

// SDL allocates the path it returns, so it is copied into a string and then released with
// SDL_free. If SDL gives no folder, the fallback is relative to the current directory.
std::string default_data_dir() {
  char* p = SDL_GetPrefPath("pelko", "pelko");
  if (!p) return "pelko-data";
  std::string s = p;
  SDL_free(p);
  return s;
}

// The stream is closed before it is tested, because buffered text may reach the disk only then; a
// full disk would otherwise pass as success.
bool write_text(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  f.close();
  if (!f) {
    std::fprintf(stderr, "pelko: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

// "F:FILE" with F a frame number from 0.
std::optional<std::pair<long long, std::string>> frame_and_file(const std::string& s) {
  auto c = s.find(':');
  // Refuses an empty frame, an empty file name, and more than 15 digits, so that stoll below
  // cannot overflow.
  if (c == std::string::npos || c == 0 || c + 1 >= s.size() || c > 15) return std::nullopt;
  // The first character that is not a digit must be the first colon. "12:a:b" gives frame 12 and
  // file "a:b", while "-1:a" is refused.
  if (s.find_first_not_of("0123456789") != c) return std::nullopt;
  return std::make_pair(std::stoll(s.substr(0, c)), s.substr(c + 1));
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Pelko: a platform game built around a level editor"};
  pelko::StartOptions opt;
  bool headless = false;
  long long frames = -1;
  long long seed = -1;
  std::string input_file, record_file;
  std::vector<std::string> shots, dumps;
  app.add_option("--data-dir", opt.data_dir,
                 "the working folder (levels, \"recursos2.ini\", \"Settings.dat\"); default: the "
                 "per-user folder");
  app.add_flag("--headless", headless, "no window and no audio device; frames run as fast as possible");
  app.add_option("--frames", frames, "quit after N frames (game end runs, so \"Settings.dat\" is written)");
  app.add_option("--seed", seed, "seed of the random generator");
  app.add_option("--input", input_file, "scripted input, one event per line: FRAME EVENT ...");
  app.add_option("--record", record_file, "write the input of this run in the same format");
  app.add_option("--dump", dumps,
                 "FILE: at the end of the run write the state dump (JSON); F:FILE: write the state "
                 "after F frames, whose \"frame\" is F (both repeatable)");
  app.add_option("--screenshot", shots, "F:FILE: write the 384 x 216 scene image of frame F as PNG (repeatable)");
  app.add_option("--play", opt.play, "start in saved-level play with the level NAME of the data folder");
  app.add_option("--edit", opt.edit, "start in the editor with the level NAME loaded");
  app.add_option("--scene", opt.scene, "start in the scene NAME (rm_title, rm_editor, rm_guardabot, ...)");
  app.add_flag("--touch", opt.touch, "use the on-screen keys with the mouse or a touch screen");
  // The macro returns from main by itself on a parse error or after printing the help.
  CLI11_PARSE(app, argc, argv);

  std::map<long long, std::vector<std::string>> shot_at, dump_at;
  std::vector<std::string> end_dumps;
  for (const std::string& s : shots) {
    auto at = frame_and_file(s);
    if (!at) {
      std::fprintf(stderr, "pelko: --screenshot wants FRAME:FILE, not \"%s\"\n", s.c_str());
      return 2;
    }
    shot_at[at->first].push_back(at->second);
  }
  for (const std::string& d : dumps) {
    // A name that does not start with a frame number is the dump at the end.
    size_t colon = d.find(':');
    // "C:out.json" has its colon at 1 but its first non-digit at 0, so it is a plain file name.
    // "12:" counts as framed and is then refused below for its missing file.
    bool framed = colon != std::string::npos && colon > 0 && d.find_first_not_of("0123456789") == colon;
    if (!framed) {
      end_dumps.push_back(d);
      continue;
    }
    auto at = frame_and_file(d);
    if (!at) {
      std::fprintf(stderr, "pelko: --dump wants FILE or FRAME:FILE, not \"%s\"\n", d.c_str());
      return 2;
    }
    dump_at[at->first].push_back(at->second);
  }

  pk::InputScript script;
  if (!input_file.empty()) {
    std::string err;
    if (!script.load(input_file, &err)) {
      if (!err.empty()) {
        std::fprintf(stderr, "pelko: %s\n", err.c_str());
        return 2;
      }
    }
  }
  if (opt.data_dir.empty()) opt.data_dir = default_data_dir();
  opt.repeatable = headless || !input_file.empty() || !record_file.empty();

  std::unique_ptr<pk::Platform> platform;
  if (!headless) {
    std::string err;
    platform = pk::make_sdl_platform(768, 432, &err);
    if (!platform) {
      std::fprintf(stderr, "pelko: cannot open a window (%s); try --headless\n", err.c_str());
      return 1;
    }
  } else {
    platform = pk::make_headless_platform();
  }

  pk::Mixer mixer(platform->make_audio());
  pk::Assets assets;
  assets.load_dir(pk::find_assets_dir(argv[0]), &mixer);
  pk::Input input;
  pk::World world(platform->gfx(), mixer, input, platform->window(), assets);
  // A negative seed stands for none given: headless runs then share seed 1, windowed ones take the
  // clock.
  if (seed < 0) seed = headless ? 1 : (long long)std::time(nullptr);
  world.rng.reseed(uint64_t(seed));

  std::ofstream rec;
  if (!record_file.empty()) {
    rec.open(record_file, std::ios::binary | std::ios::trunc);
    if (!rec) {
      std::fprintf(stderr, "pelko: cannot write \"%s\"\n", record_file.c_str());
      return 2;
    }
    // The seed is written after the default is chosen, so the header holds the one really in use.
    rec << "# pelko input, seed " << seed << "\n";
    // Holds `rec` and `world` by reference, and is set before the game starts so that input from
    // the first frame on is kept.
    input.record = [&](const std::string& ev) { rec << world.frame << ' ' << ev << '\n'; };
  }

  pelko::register_game(world, opt);
  world.start(pelko::first_scene());
  pelko::start_game(world, opt);

  bool dumps_ok = true;
  // The dumps due now: the state after `world.frame` frames.
  auto write_dumps = [&] {
    auto it = dump_at.find((long long)world.frame);
    if (it == dump_at.end()) return;
    std::string text = world.dump().dump(1) + "\n";
    // write_text stands on the left of && so that one failed file does not keep the others from
    // being written.
    for (const std::string& f : it->second) dumps_ok = write_text(f, text) && dumps_ok;
    // Erasing makes a second call for the same frame harmless, and leaves in the map just the
    // frames never reached.
    dump_at.erase(it);
  };

  bool running = true;
  while (running) {
    // Dumps come before the frame limit is tested, so "--frames 100 --dump 100:s.json" still gets
    // its file. Frame 0 is the state before the first step.
    write_dumps();
    if (frames >= 0 && (long long)world.frame >= frames) break;
    // Screen pixels per scene pixel: a 768-wide screen gives 2. A width of zero falls back to 1.
    double scale = platform->gfx().screen_w() / 384.0;
    if (!script.apply(world.frame, input, scale > 0 ? scale : 1)) running = false;
    if (!platform->poll(input)) running = false;
    // Leaves before the step, so a run stopped by the script or the platform plays no further
    // frame.
    if (!running) break;
    // Taken before step() moves the counter on: the picture of frame 0 shows the result of the
    // first step, whereas the dump of frame 0 precedes it.
    long long index = (long long)world.frame;
    world.step();
    auto it = shot_at.find(index);
    if (it != shot_at.end()) {
      pk::Image view = platform->gfx().read_view();
      for (const std::string& f : it->second) pk::save_png(view, f);
      shot_at.erase(it);
    }
    if (world.quit_requested) running = false;
    platform->wait_frame(world.fps, world.fps_real);
  }
  // When the last step asked to quit, the loop ends without returning to its top, so dumps due at
  // that count are written here.
  write_dumps();
  for (const auto& [f, files] : shot_at)
    std::fprintf(stderr, "pelko: frame %lld was never reached; no screenshot\n", f);
  for (const auto& [f, files] : dump_at)
    std::fprintf(stderr, "pelko: frame %lld was never reached; no dump\n", f);

  // Ending the world first means the unframed dumps show the state after game end, unlike the
  // framed ones.
  world.end();
  if (!end_dumps.empty()) {
    std::string text = world.dump().dump(1) + "\n";
    for (const std::string& f : end_dumps) dumps_ok = write_text(f, text) && dumps_ok;
  }
  return dumps_ok ? 0 : 1;
}
