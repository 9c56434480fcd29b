// The named save of a long, full level: a 9600-px editor level with 10,000
// ground tiles and 2,000 placed objects, written by the save dialog's accept
// button. The time is the game thread's part (settings, ground, records, the
// text made and handed to the helper thread), by the wall clock;
// "game_cpu_ms" is the median processor time of that part (what a busy
// machine does not inflate), "on_disk_ms" the median time until the helper
// thread has written and flushed the file.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/editor_world.h"
#include "engine/files.h"
#include "game/restart_edition.h"
#include "storage/save_dialog.h"

namespace {

using namespace pelko;
using pelko::bench::Editor;
using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_NamedSave(benchmark::State& st) {
  Editor e(2000);
  pk::World& w = *e.world;
  std::vector<double> disk, cpu;
  for (auto _ : st) {
    w.create<window_alert>(w.camera.x, w.camera.y);
    auto* accept = w.first<button_notification_aceptar>();
    accept->nombre = "bench";
    double c0 = thread_cpu_ms();
    auto t0 = Clock::now();
    accept->user(button_notification_aceptar::write_save);
    auto t1 = Clock::now();
    cpu.push_back(thread_cpu_ms() - c0);
    auto job = accept->writing();
    if (!job) {
      st.SkipWithError("nothing was handed over");
      break;
    }
    job->wait();
    disk.push_back(ms_between(t0, Clock::now()));
    if (!job->ok()) st.SkipWithError("the level was not saved");
    st.SetIterationTime(ms_between(t0, t1) / 1000);
    w.step();  // the notice, and the dialog goes at the end of the frame
  }
  st.counters["game_cpu_ms"] = median(cpu);
  st.counters["on_disk_ms"] = median(disk);
  st.counters["records"] = double(w.count(restart_edition::desc()));
}
BENCHMARK(BM_NamedSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
