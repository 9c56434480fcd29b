// The game's figures as a player meets them, headless as `pelko --headless`
// runs: start-up to the first frame; the cost of a frame through a 3,000-frame
// run-and-jump replay on levels of one density at 2,000, 10,000 and 48,000 px
// (median, 99th percentile, speed against real time, and how the cost grows
// with the level's length); loading, saving, one resource-store write; and the
// peak memory of a whole replay. After the benchmarks a table sums them up.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "bench/headless.h"
#include "bench/tools/level_gen.h"
#include "engine/input_script.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/world.h"
#include "level/levelmanager.h"
#include "platform/platform.h"
#include "player/pelko.h"
#include "game/store.h"
#include "shell/game.h"
#include "game/globals.h"
#include "storage/level_file.h"
#include "storage/load_guardabot.h"

namespace {

using namespace pelko;
using Clock = std::chrono::steady_clock;

constexpr int kReplayFrames = 3000;
const int kWidths[] = {2000, 10000, 48000};

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The work of this thread so far (ms): a frame's cost without the time other
// programs on a busy machine took the processor away.
using pelko::bench::figures;
using pelko::bench::Figures;
using pelko::bench::work_ms;

std::string bench_dir() {
  static std::string d = [] {
    auto p = std::filesystem::temp_directory_path() /
             ("pelko_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p.string() + "/";
  }();
  return d;
}

// A level of the stress density, written once per width.
std::string level_file(int width) {
  static std::map<int, std::string> made;
  auto it = made.find(width);
  if (it != made.end()) return it->second;
  std::string name = "stress" + std::to_string(width) + ".sav";
  write_level(bench_dir() + name, levelgen::stress(width));
  return made[width] = name;
}

// What main() builds for `pelko --headless --play NAME --input SCRIPT`.
struct Game {
  std::unique_ptr<pk::Platform> platform = pk::make_headless_platform();
  pk::Mixer mixer{platform->make_audio()};
  pk::Assets assets;
  pk::Input input;
  std::unique_ptr<pk::World> world;
  pk::InputScript script;

  Game(const std::string& data_dir, const std::string& play) {
    assets.load_dir(pk::find_assets_dir(nullptr), &mixer);
    world = std::make_unique<pk::World>(platform->gfx(), mixer, input, platform->window(), assets);
    world->rng.reseed(1);
    StartOptions opt;
    opt.data_dir = data_dir;
    opt.play = play;
    register_game(*world, opt);
    world->start(first_scene());
    start_game(*world, opt);
  }
  void frame() {
    double scale = platform->gfx().screen_w() / 384.0;
    script.apply(world->frame, input, scale > 0 ? scale : 1);
    platform->poll(input);
    world->step();
  }
};

// The data folder of a replay: the level alone, no settings or store yet.
std::string fresh_data_dir(const std::string& level) {
  std::string d = bench_dir() + "data/";
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  if (!level.empty()) std::filesystem::copy_file(bench_dir() + level, d + level);
  return d;
}

struct ReplayTimes {
  std::vector<double> frame_ms;  // work of each frame
  double total_ms = 0;           // the whole replay, by the clock on the wall
  double work_ms = 0;            // and by the work done
};

ReplayTimes replay(int width, int frames = kReplayFrames) {
  std::string level = level_file(width);
  Game g(fresh_data_dir(level), level);
  g.script.parse(levelgen::run_and_jump_script(kReplayFrames), "replay");
  ReplayTimes r;
  r.frame_ms.reserve(size_t(frames));
  auto all = Clock::now();
  double all_work = work_ms();
  for (int f = 0; f < frames; ++f) {
    double w0 = work_ms();
    g.frame();
    r.frame_ms.push_back(work_ms() - w0);
  }
  r.total_ms = ms_since(all);
  r.work_ms = work_ms() - all_work;
  return r;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t k = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[k];
}

double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

void BM_StartUp(benchmark::State& st) {
  std::vector<double> t;
  for (auto _ : st) {
    auto t0 = Clock::now();
    Game g(fresh_data_dir(""), "");
    g.frame();
    double ms = ms_since(t0);
    t.push_back(ms);
    st.SetIterationTime(ms / 1000);
  }
  figures()["start-up to the first frame (ms)"] = median(t);
}
BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One iteration is the whole replay; the time column is per replay.
void BM_Replay(benchmark::State& st) {
  int width = int(st.range(0));
  std::vector<double> medians, p99s, speeds, wall_speeds;
  for (auto _ : st) {
    ReplayTimes r = replay(width);
    medians.push_back(median(r.frame_ms));
    p99s.push_back(percentile(r.frame_ms, 0.99));
    speeds.push_back(kReplayFrames * 1000.0 / 60 / r.work_ms);
    wall_speeds.push_back(kReplayFrames * 1000.0 / 60 / r.total_ms);
    st.SetIterationTime(r.work_ms / 1000);
  }
  double m = median(medians), p = median(p99s), s = median(speeds), ws = median(wall_speeds);
  st.counters["frame_median_ms"] = m;
  st.counters["frame_p99_ms"] = p;
  st.counters["x_real_time"] = s;
  st.counters["x_real_time_wall"] = ws;
  std::string w = std::to_string(width);
  figures()["frame median at " + w + " px (ms)"] = m;
  figures()["frame p99 at " + w + " px (ms)"] = p;
  figures()["headless speed at " + w + " px (x real time)"] = s;
  figures()["  by the wall clock at " + w + " px, on this machine's load"] = ws;
}
BENCHMARK(BM_Replay)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(48000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// How the cost of a frame grows with the level's length, like for like. The
// replays above differ in what the player does: on the 2,000-px level he
// reaches the right edge near frame 1,060 and stands there for the rest,
// while on the longer ones he keeps running through new ground. Up to frame
// 1,000 the player, the camera and everything near them are the same on
// every length (the levels are one layout cut at different widths), so the
// frames from 60 to 1,000 compare the same play on levels of different
// length. The lengths take turns, and each round's ratio is kept, so a
// machine that gets busier between two runs moves both sides of a ratio.
constexpr int kAlikeFrom = 60, kAlikeTo = 1000;

double alike_median(int width) {
  ReplayTimes r = replay(width, kAlikeTo);
  return median(std::vector<double>(r.frame_ms.begin() + kAlikeFrom, r.frame_ms.end()));
}

void BM_LengthAlike(benchmark::State& st) {
  std::vector<double> r48, r10;
  for (auto _ : st) {
    double a = alike_median(2000), b = alike_median(10000), c = alike_median(48000);
    r10.push_back(b / a);
    r48.push_back(c / a);
  }
  st.counters["ratio_10000"] = median(r10);
  st.counters["ratio_48000"] = median(r48);
  figures()["frame median, like for like, 10,000 px / 2,000 px"] = median(r10);
  figures()["frame median, like for like, 48,000 px / 2,000 px"] = median(r48);
}
BENCHMARK(BM_LengthAlike)->Iterations(5)->Unit(benchmark::kMillisecond);

// Reading the 10,000-px level and building its scene, as saved-level play does.
void BM_LoadLevel(benchmark::State& st) {
  std::string path = bench_dir() + level_file(int(st.range(0)));
  pk::Assets assets;
  assets.load_dir(pk::find_assets_dir(nullptr), nullptr);
  std::vector<double> t, parse;
  for (auto _ : st) {
    bench::Headless h(assets);
    pk::World& world = *h.world;
    global = Globals{};
    register_game(world, {});
    // The file lies in the page cache: the figure is the work of reading it.
    double t0 = work_ms();
    std::vector<std::string> problems;
    std::optional<LevelDoc> doc = read_level(path, &problems);
    parse.push_back(work_ms() - t0);
    bench::start_play_scene(world, "rm_bench_load", 9600, *doc, 48, 304);
    double ms = work_ms() - t0;
    t.push_back(ms);
    st.SetIterationTime(ms / 1000);
    benchmark::DoNotOptimize(world.instance_count());
  }
  st.counters["read_ms"] = median(parse);
  figures()["load of the 10,000-px level, read + build (ms)"] = median(t);
  figures()["  of which reading the file (ms)"] = median(parse);
}
BENCHMARK(BM_LoadLevel)->Arg(10000)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Saving the 10,000-px level under a name: what the game thread spends (the
// document made into text and handed over), and how long until the file is
// written and flushed to disk by the helper thread.
void BM_SaveLevel(benchmark::State& st) {
  std::optional<LevelDoc> doc = read_level(bench_dir() + level_file(int(st.range(0))));
  std::string path = bench_dir() + "saved.sav";
  std::vector<double> t, disk;
  for (auto _ : st) {
    auto t0 = Clock::now();
    auto job = write_level_in_background(path, *doc);
    double ms = ms_since(t0);
    while (!job->done()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    disk.push_back(ms_since(t0));
    if (!job->ok()) st.SkipWithError("the level was not saved");
    t.push_back(ms);
    st.SetIterationTime(ms / 1000);
  }
  st.counters["on_disk_ms"] = median(disk);
  figures()["named save of the 10,000-px level, game thread (ms)"] = median(t);
  figures()["  file on disk and flushed after (ms)"] = median(disk);
}
BENCHMARK(BM_SaveLevel)->Arg(10000)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StoreWrite(benchmark::State& st) {
  global = Globals{};
  global.directorio = fresh_data_dir("");
  std::vector<double> t;
  double n = 0;
  for (auto _ : st) {
    auto t0 = Clock::now();
    store_write("madera", ++n);
    double ms = ms_since(t0);
    t.push_back(ms);
    st.SetIterationTime(ms / 1000);
  }
  figures()["one resource-store write, game thread (ms)"] = median(t);
  figures()["  the slowest of 50 (ms)"] = percentile(t, 1);
  auto t0 = Clock::now();
  pk::flush_written_files();
  figures()["  a flush asked for at once takes (ms)"] = ms_since(t0);
}
BENCHMARK(BM_StoreWrite)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

// The game binary beside this one plays the 10,000-px replay headless; its
// peak resident memory is the figure.
void BM_PeakMemory(benchmark::State& st) {
  std::string level = level_file(10000);
  std::string game = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pelko").string();
  if (!pk::file_exists(game)) {
    st.SkipWithError("no game binary beside the benchmarks");
    return;
  }
  for (auto _ : st) {
    std::string dir = fresh_data_dir(level);
    std::string script = bench_dir() + "replay.input";
    pk::write_file_atomic(script, levelgen::run_and_jump_script(kReplayFrames));
    std::string frames = std::to_string(kReplayFrames);
    std::vector<const char*> args = {game.c_str(), "--headless", "--data-dir", dir.c_str(),
                                     "--play", level.c_str(), "--frames", frames.c_str(),
                                     "--input", script.c_str(), nullptr};
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      std::freopen("/dev/null", "w", stderr);
      execv(game.c_str(), const_cast<char* const*>(args.data()));
      _exit(127);
    }
    // The game's own high-water mark (a child's rusage would count this
    // program's memory too, which the child had before it became the game).
    long hwm_kb = 0;
    int status = 0;
    std::string status_file = "/proc/" + std::to_string(pid) + "/status";
    while (waitpid(pid, &status, WNOHANG) == 0) {
      // Counted once the child is the game (before, it is a copy of this one).
      std::optional<std::string> s = pk::read_file(status_file);
      if (s && s->rfind("Name:\tpelko\n", 0) == 0) {
        size_t at = s->find("VmHWM:");
        if (at != std::string::npos) hwm_kb = std::max(hwm_kb, std::atol(s->c_str() + at + 6));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      st.SkipWithError("the game did not finish the replay");
      return;
    }
    double mib = double(hwm_kb) / 1024;
    st.counters["peak_MiB"] = mib;
    figures()["peak memory, start-up + 10,000-px replay (MiB)"] = mib;
  }
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void print_table() {
  Figures& f = figures();
  if (f.rows.empty()) return;
  double a = f.get("frame median at 2000 px (ms)"), b = f.get("frame median at 48000 px (ms)");
  // The whole replays: the 2,000-px player stands at the level's end for
  // most of his; the like-for-like rows above compare the same play.
  if (a > 0 && b > 0) f["frame median, 48,000 px / 2,000 px, whole replays"] = b / a;
  std::printf("\n%-56s %10s\n", "figure", "value");
  for (const auto& [k, v] : f.rows) std::printf("%-56s %10.3f\n", k.c_str(), v);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_table();
  std::filesystem::remove_all(bench_dir());
  return 0;
}
